/*
 * Gives the search window a settings store backed by the platform's per-application settings,
 * under the application name of the edition in force.
 */
#include "search/search_settings.h"

#include "app/edition.h"
#include "app/module1.h"
#include "platform/settings.h"

namespace search {

namespace {

class EditionSettings : public SearchSettings {
public:
    QString read(const QString& section, const QString& key, const QString& def) override
    {
        return platform::readSetting(app(), section, key, def);
    }
    bool write(const QString& section, const QString& key, const QString& value) override
    {
        return platform::writeSetting(app(), section, key, value);
    }

private:
    // The name is looked up on every call, so a change of intBanben redirects the next read or
    // write.
    static QString app() { return app::edition(app::m1().intBanben).appName; }
};

}  // namespace

SearchSettings& editionSettings()
{
    // One function-local instance is shared by every caller.
    static EditionSettings settings;
    return settings;
}

}  // namespace search
