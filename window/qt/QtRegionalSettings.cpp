#include "Port.h"
#include "QtPort.h"

#include <QLocale>
#include <QString>

namespace trovaradici {

DecimalSeparator DecimalSeparatorOf(const QString &localeName) {
    if (localeName.isEmpty())
        return U'.';
    const QList<uint> separator = QLocale(localeName).decimalPoint().toUcs4();
    return separator.size() == 1 ? static_cast<DecimalSeparator>(separator.front()) : U'.';
}

// From LC_ALL, else LC_NUMERIC, else LANG (the first that is set and not
// empty), through Qt's locale data.
DecimalSeparator SystemDecimalSeparator() {
    // QLocale::system() keeps its first answer, so ask the variables directly.
    QString name;
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    return DecimalSeparatorOf(name);
}

} // namespace trovaradici
