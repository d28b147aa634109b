#pragma once

// Work that runs behind the window, such as finishing a catalogue's load: it must never
// keep a keystroke waiting for a processor.
namespace Background {

// Gives the calling thread, and the threads it starts from then on, a lower priority than
// the window's thread, which then runs first whenever both want a processor.
void yieldToTheWindow();

} // namespace Background
