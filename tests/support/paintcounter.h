// SPDX-License-Identifier: MIT
#pragma once

// Counts the paint events an operation causes on the window and compares the labels they
// reach with the labels whose look the operation changed. Shared by the micro-benchmarks and
// the repaint tests.

#include "support/labels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QRect>

#include <map>
#include <vector>

class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    PaintCounter(PaintCounter&&) = delete;
    PaintCounter& operator=(PaintCounter&&) = delete;

    void reset() { painted.clear(); }
    [[nodiscard]] int total() const
    {
        int sum = 0;
        for (const auto& entry : painted) {
            sum += entry.second;
        }
        return sum;
    }
    [[nodiscard]] bool reached(const QObject* widget) const { return painted.contains(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++painted[watched];
        }
        return false;
    }

private:
    std::map<const QObject*, int> painted;
};

// What a label shows; a change of place or of the enabled state alone may repaint it too.
inline bool sameContent(const LabelState& a, const LabelState& b)
{
    return a.back == b.back && a.fore == b.fore && a.border == b.border && a.caption == b.caption &&
           a.visible == b.visible && a.font == b.font;
}

struct PaintSummary {
    int paints = 0;  // paint events, the window's own included
    int painted = 0; // labels that got one
    int changed = 0; // labels whose content, place or enabled state changed
    int strays = 0;  // labels painted though nothing of theirs changed
    int stale = 0;   // labels shown with new content but not painted
};

inline PaintSummary summarise(const PaintCounter& counter,
                              const std::vector<const FormLabel*>& labels,
                              const std::vector<LabelState>& before,
                              const std::vector<LabelState>& after)
{
    PaintSummary s;
    s.paints = counter.total();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const bool hit = counter.reached(labels[i]);
        const bool content = !sameContent(before[i], after[i]);
        const bool other =
            before[i].geometry != after[i].geometry || before[i].enabled != after[i].enabled;
        s.painted += hit ? 1 : 0;
        s.changed += content || other ? 1 : 0;
        s.strays += hit && !content && !other ? 1 : 0;
        // A label that only moved may be copied on screen instead of painted again.
        s.stale += content && after[i].visible && !hit ? 1 : 0;
    }
    return s;
}
