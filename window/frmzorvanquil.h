// SPDX-License-Identifier: MIT
#pragma once

#include "rules/board.h"
#include "rules/formvalues.h"
#include "rules/secretsource.h"
#include "window/accessibility/announcer.h"
#include "window/formlabel.h"
#include "window/kerneltimer.h"

#include <QMainWindow>

#include <array>

class QAction;
class QMenu;

// The game's one window. It owns every control and every form-level value for the whole
// run; its procedures read and write them directly. The controls are public, as on a
// designed form, so that the window can be driven and inspected from outside; the
// form-level values are only read from outside. Outside writes are few, and the tests rely
// on exactly these: stopping Timer1 (so that they tick it themselves), disabling a position
// selector (to see that a disabled label gets no click), and calling the event procedures
// directly, as the event wiring does.
//
// Member order matters: `client` is declared before the labels it parents, so it is built
// before them and destroyed after them.
class Frmzorvanquil : public QMainWindow {
    Q_OBJECT

public:
    explicit Frmzorvanquil(QWidget* parent = nullptr);

    [[nodiscard]] const FormValues& values() const { return v; }

    // The client area below the menu bar: every label lies on it.
    QWidget client;

    // Speaks each step's changes to a screen reader; it draws nothing. Declared before the
    // labels, which tell it their changes, so that it outlives them.
    Announcer announcer;

    FormLabel Lblotsikko; // title
    FormLabel Lblxot;     // credits line
    FormLabel Lblplace;   // "PLACE OK" header
    FormLabel Label1;     // "COLOR OK" header
    FormLabel Lblround;   // "ENTER ROW"
    FormLabel Lblready;   // win message
    FormLabel Lblfailed;  // loss message

    std::array<FormLabel, positionCount> Lbl1;      // position selectors
    std::array<FormLabel, rowCount> Lbl2;           // row numbers
    std::array<FormLabel, cellCount> Lblcolors;     // board cells
    std::array<FormLabel, rowCount> Lbl3;           // "PLACE OK" counts
    std::array<FormLabel, rowCount> Lbl4;           // "COLOR OK" counts
    std::array<FormLabel, positionCount> Lbloikein; // answer row
    std::array<FormLabel, pegColorCount> Lblmodel;  // palette
    std::array<FormLabel, 4> Lblclick;              // hint texts

    KernelTimer Timer1; // follows the kernel clock: a tick every millisecond

    QMenu* Mnufile = nullptr;
    QAction* Mnustart = nullptr;
    QAction* Mnuend = nullptr;

    // Event procedures.
    void Lbl1_Click(int Index);
    void Lblmodel_Click(int Index);
    void Lblround_Click();
    void Mnuend_Click();
    void Mnustart_Click();
    void Timer1_Timer();

private:
    void Form_Load();

    // The chain that one click on "ENTER ROW" runs.
    void tarkistus();
    void tarkistus2();
    void valmis();
    void seuraava2();
    void seuraava();
    void epaonnistui();
    void closeBoard(); // what valmis and epaonnistui share

    // Design-time values and event wiring.
    void createControls();
    void createMenu();
    void wireEvents();

    FormValues v;
    SecretSource generator;
};
