// SPDX-License-Identifier: MIT
#pragma once

class Announcer;
class FormLabel;

// From now on, each change of the label that a screen reader hears of is told to assistive
// technology as it happens: what it reads of the label has changed.
void reportChanges(FormLabel& label);

// From now on, each change of the label worth a word is also spoken through the announcer,
// at the end of the step that made it.
void announceChanges(FormLabel& label, Announcer& announcer);
