#pragma once

#include <QCursor>

#include <optional>
#include <string_view>

namespace trovaradici {

// crDefault (the widget's own cursor), crHSplit and crHelp; nullopt for any
// other name. The two shaped cursors are our own bitmaps because the cursor
// themes draw Qt's split and what's-this shapes differently.
std::optional<QCursor> NamedCursor(std::string_view name);

} // namespace trovaradici
