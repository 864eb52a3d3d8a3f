#pragma once

#include <QColor>

#include <optional>
#include <string_view>

namespace trovaradici {

// The toolkit's named colors (clBlack ... clAqua, clBtnFace); nullopt for any
// other name. clBtnFace is read from the application's palette when asked.
std::optional<QColor> NamedColor(std::string_view name);

} // namespace trovaradici
