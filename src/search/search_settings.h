#pragma once
// The settings store as the search window reads and writes it: sections "GSCSck2" (parameter-kind
// ticks), "0".."15" (bounds, keys "0".."19", element count "text2") and "SSSZ" (plan targets),
// all values text, under the edition's application name. Tests put a map in its place.
#include <QString>

namespace search {

class SearchSettings {
public:
    virtual ~SearchSettings() = default;
    // The stored text, or def when there is none.
    virtual QString read(const QString& section, const QString& key, const QString& def) = 0;
    // False when the store could not be written.
    virtual bool write(const QString& section, const QString& key, const QString& value) = 0;
};

// The per-user store of the edition in force (app::edition(app::m1().intBanben).appName).
SearchSettings& editionSettings();

}  // namespace search
