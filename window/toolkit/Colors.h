#pragma once

#include "Graphics.h"

#include <optional>
#include <string_view>

namespace trovaradici {

// The toolkit's named colors (the fixed ones from clBlack to clWhite, and
// clBtnFace); nullopt for any other name. clBtnFace is the system's button
// face, asked of the port each time.
std::optional<Color> NamedColor(std::string_view name);

} // namespace trovaradici
