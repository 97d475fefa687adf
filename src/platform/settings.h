#pragma once
// The per-user settings store: text values by application name, section and key.
// Each application name is its own INI file under the user's config folder.
// Values are stored as text: Booleans as "True" / "False", integers in decimal.
// Reading never writes: an absent key, an unreadable store or a text that is not a value
// of the asked type gives the default.
#include <QString>

namespace platform {

// The stored text, or def when the key is absent or the store cannot be read.
QString readSetting(const QString& app, const QString& section, const QString& key, const QString& def);
// Replaces the stored text; false when the store could not be written.
bool writeSetting(const QString& app, const QString& section, const QString& key, const QString& text);

// "True" / "False" (any letter case) or def.
bool readBool(const QString& app, const QString& section, const QString& key, bool def);
// A decimal integer (surrounding blanks allowed) or def.
int readInt(const QString& app, const QString& section, const QString& key, int def);
bool writeBool(const QString& app, const QString& section, const QString& key, bool value);
bool writeInt(const QString& app, const QString& section, const QString& key, int value);

// The text form of a Boolean in the store.
inline QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace platform
