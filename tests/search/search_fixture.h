#pragma once
// The search window's logic on a library fixture, with a settings store in memory and a scripted
// engine that records what the handlers start and pause.
#include <QMap>

#include "formulas/library_fixture.h"
#include "search/search_engine.h"
#include "search/search_settings.h"
#include "search/search_state.h"
#include "search/search_window.h"

namespace searchfix {

class MapSettings : public search::SearchSettings {
public:
    QString read(const QString& section, const QString& key, const QString& def) override
    {
        return values.value(section + u'/' + key, def);
    }
    bool write(const QString& section, const QString& key, const QString& value) override
    {
        if (refuse) return false;
        values[section + u'/' + key] = value;
        ++writes;
        return true;
    }
    QMap<QString, QString> values;
    int writes = 0;
    bool refuse = false;   // a store that cannot be written
};

class ScriptedEngine : public search::SearchEngine {
public:
    void setRunning(search::Activity a, bool on) override
    {
        running[static_cast<int>(a)] = on;
        log << QStringLiteral("%1%2").arg(on ? "start " : "pause ").arg(static_cast<int>(a));
    }
    bool isRunning(search::Activity a) const override { return running[static_cast<int>(a)]; }
    void Tm3(search::SearchState& s, search::SearchControls& c) override
    {
        log << QStringLiteral("Tm3 %1 %2 %3").arg(s.intSsZhonglei).arg(s.intDqZhonglei).arg(s.bolSsKill ? "杀" : "生");
        if (tm3) tm3(s, c);
    }
    int storedDraws(QString* error) override
    {
        if (draws < 0 && error) *error = QStringLiteral("no such table: Lishi");
        return draws;
    }
    std::array<bool, 3> running{};
    int draws = 400;   // the history a run would be scored over; -1: it cannot be read
    QStringList log;
    std::function<void(search::SearchState&, search::SearchControls&)> tm3;
};

// A fresh window state (as at the first opening) over a library of the edition.
struct Window {
    explicit Window(app::Banben banben = app::BanbenTema) : lib(banben) {}
    search::GsglLogic logic() { return search::GsglLogic(state, controls, settings, engine); }
    search::GsglLogic loaded()
    {
        auto l = logic();
        l.load();
        return l;
    }
    libfix::Library lib;
    search::SearchState state;
    search::SearchControls controls;
    MapSettings settings;
    ScriptedEngine engine;
};

inline QStringList texts(const std::array<QString, 16>& a, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i) l << a[static_cast<size_t>(i)];
    return l;
}

}  // namespace searchfix
