#pragma once

#include "FormDescription.h"

namespace trovaradici {

class TForm;

// Creates the description's controls on the form, scaled to the screen, and
// sets the window's own properties. Throws an Error naming the control and the
// property for an unknown class, color, cursor, font style, event method or an
// impossible value; nothing is guessed.
void BuildForm(TForm &form, const FormDescription &description);

} // namespace trovaradici
