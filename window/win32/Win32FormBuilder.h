#pragma once

#include "FormDescription.h"
#include "Win32Toolkit.h"

#include <functional>
#include <string_view>

namespace trovaradici::win32 {

// The event methods a form offers a description, by name; empty when unknown.
using EventMethods = std::function<std::function<void()>(std::string_view name)>;

// Creates the description's controls on the form, scaled to the screen by the
// description's own rule, and sets the window's own properties. Throws an
// Error naming the control and the property for anything it cannot take.
void BuildForm(TForm &form, const FormDescription &description, const EventMethods &methods);

// Scales a pixel value by numerator/denominator, to nearest with halves away
// from zero.
int ScaledPixels(int value, int numerator, int denominator);

} // namespace trovaradici::win32
