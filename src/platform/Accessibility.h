#pragma once

// What screen readers are told of the platform layer's own controls, beyond what Qt tells
// of the controls they are made from: a colour box is an indicator whose state is said in
// words, and a drop-down list is announced by its name, not only by its current entry (Qt
// leaves a list's name on Linux to a label, and some lists have none on screen).
// Installed once, by the first such control made.
void installAccessibleInterfaces();
