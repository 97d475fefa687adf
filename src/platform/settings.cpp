/*
 * Keeps per-user settings as text in an INI file named after the app string, with keys grouped as
 * section/key. Each call opens its own QSettings, so no store stays open between calls. The typed
 * readers and writers go through the text functions, and parse with a fallback to the caller's
 * default.
 */
#include "platform/settings.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace platform {

namespace {

// One INI file per application name; sections are groups.
QSettings openStore(const QString& app)
{
    // The app string is passed as QSettings' organization argument, with no application name.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, app);
}

QString groupKey(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

// Parses a stored Boolean / integer text; false when the text is not one.
bool parseBool(const QString& text, bool& out)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    return false;
}

bool parseInt(const QString& text, int& out)
{
    bool ok = false;
    // The base is given as 10, so "0x10" does not parse; out is left untouched on failure.
    const int v = text.trimmed().toInt(&ok, 10);
    if (ok) out = v;
    return ok;
}

}  // namespace

QString readSetting(const QString& app, const QString& section, const QString& key, const QString& def)
{
    QSettings store(openStore(app));
    // A store that exists but cannot be read or parsed gives the default instead of partial
    // values.
    if (store.status() != QSettings::NoError) return def;
    const QVariant v = store.value(groupKey(section, key));
    if (!v.isValid()) return def;
    // An unquoted text with commas comes back from the INI format as a list.
    if (v.metaType().id() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool writeSetting(const QString& app, const QString& section, const QString& key, const QString& text)
{
    QSettings store(openStore(app));
    store.setValue(groupKey(section, key), text);
    // sync() writes now, so that status() reflects this write's outcome.
    store.sync();
    return store.status() == QSettings::NoError;
}

bool readBool(const QString& app, const QString& section, const QString& key, bool def)
{
    bool v = def;
    // The default is handed down as text, so an absent key parses back to def; a stored "yes"
    // fails to parse and also gives def.
    return parseBool(readSetting(app, section, key, boolText(def)), v) ? v : def;
}

int readInt(const QString& app, const QString& section, const QString& key, int def)
{
    int v = def;
    return parseInt(readSetting(app, section, key, QString::number(def)), v) ? v : def;
}

bool writeBool(const QString& app, const QString& section, const QString& key, bool value)
{
    return writeSetting(app, section, key, boolText(value));
}

bool writeInt(const QString& app, const QString& section, const QString& key, int value)
{
    return writeSetting(app, section, key, QString::number(value));
}

}  // namespace platform
