#pragma once

// With FAKE_NANOCAD_JOURNAL naming a file, the server serves the sample
// drawing to whichever program loads it (the real qorvel.exe in the package
// tests) and writes the drawing's entities to that file each time the
// program has let go of every object, that is after each of its commands.

namespace fake {

// Loads the sample drawing once, if a journal is asked for.
void startJournalIfAsked();
void writeJournal();

}  // namespace fake
