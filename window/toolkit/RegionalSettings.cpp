#include "RegionalSettings.h"

#include <QLocale>
#include <QString>

namespace trovaradici {

namespace {

DecimalSeparator current = U'.';

} // namespace

DecimalSeparator CurrentDecimalSeparator() {
    return current;
}

DecimalSeparator DecimalSeparatorOf(const QString &localeName) {
    if (localeName.isEmpty())
        return U'.';
    const QList<uint> separator = QLocale(localeName).decimalPoint().toUcs4();
    return separator.size() == 1 ? static_cast<DecimalSeparator>(separator.front()) : U'.';
}

void ReadRegionalSettings() {
    // QLocale::system() keeps its first answer, so ask the variables directly.
    QString name;
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    current = DecimalSeparatorOf(name);
}

} // namespace trovaradici
