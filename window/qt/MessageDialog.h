#pragma once

// The error dialog's fitting to the screen.

class QMessageBox;

namespace trovaradici {

// Before the box is shown: a message that would make it wider or taller than
// the screen's available area (a long text without blanks, which the box's
// label cannot break, or a text of thousands of words) is shown in a read-only
// view beside the hidden label, wrapping between words where it can and at any
// character where it must, and scrolling when even that does not fit. The box's
// text stays the exact message, for screen readers and for copying. Shorter
// messages are left as they are.
void FitMessageToScreen(QMessageBox &box);

} // namespace trovaradici
