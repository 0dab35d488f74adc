#pragma once

class Frmzorvanquil;

// What a win and a loss share: nothing more can be played until the next "Start".
void closeBoard(Frmzorvanquil& form);
