#pragma once

// Counts the paint events an operation causes on the window and compares the labels they
// reach with the labels whose look the operation changed. Shared by the micro-benchmarks and
// the repaint tests.

#include "window/formlabel.h"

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
    [[nodiscard]] std::vector<const QObject*> widgets() const
    {
        std::vector<const QObject*> result;
        for (const auto& entry : painted) {
            result.push_back(entry.first);
        }
        return result;
    }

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

// What a label shows, and where.
struct Look {
    ColorValue back = 0;
    ColorValue fore = 0;
    Border border = Border::None;
    QString caption;
    bool visible = false;
    bool enabled = true; // a disabled label looks the same, but Qt repaints it all the same
    QRect geometry;

    [[nodiscard]] bool sameContent(const Look& other) const
    {
        return back == other.back && fore == other.fore && border == other.border &&
               caption == other.caption && visible == other.visible;
    }
};

inline std::vector<Look> looks(const std::vector<const FormLabel*>& labels)
{
    std::vector<Look> result;
    result.reserve(labels.size());
    for (const FormLabel* label : labels) {
        result.push_back({label->BackColor(), label->ForeColor(), label->BorderStyle(),
                          label->Caption(), label->Visible(), label->Enabled(), label->geometry()});
    }
    return result;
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
                              const std::vector<Look>& before, const std::vector<Look>& after)
{
    PaintSummary s;
    s.paints = counter.total();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const bool hit = counter.reached(labels[i]);
        const bool content = !before[i].sameContent(after[i]);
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
