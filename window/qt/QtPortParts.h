#pragma once

// Shared by the Qt port's sources only.

#include "Cursors.h"

#include <QCursor>
#include <QWidget>

namespace trovaradici {

// Every control port of ours holds its widget.
class QtWidgetHolder {
public:
    virtual ~QtWidgetHolder() = default;
    virtual QWidget *HeldWidget() const = 0;
};

// crDefault is the widget's own cursor; the two shaped ones are drawn from
// our art, because the cursor themes draw Qt's split and what's-this shapes
// differently.
QCursor QtCursor(CursorKind cursor);

} // namespace trovaradici
