#pragma once
// The recent objects of the File menus: the last eight objects opened, newest first, kept
// in the settings file as "recent1=" ... "recent8=" lines of full paths (the other lines
// stay as they are). Only those under the game root in use are listed. A settings file
// that cannot be rewritten (a read-only one) keeps the list for this run only, which is
// said once.

#include <QString>
#include <map>
#include <vector>

namespace velko {

class AppState;

class RecentObjects {
public:
    static constexpr int kMaxObjects = 8;

    explicit RecentObjects(AppState& app) : m_app(app) {}

    /// The objects under the game root in use, newest first, at most eight. The settings
    /// file is read at the first use.
    std::vector<QString> listed();
    /// The object at path (a full path) was opened with its class text className: it goes
    /// first, any earlier place of it and the ninth object drop out. An object outside the
    /// game root in use is not noted.
    void noteOpened(const QString& path, const QString& className);
    /// Whether the object at path is still there; when it is gone, it leaves the list and
    /// the user is told.
    bool stillThere(const QString& path);

    /// The menu item of the index-th listed object (from 0): "&1 Galaxy  odf/ships/galaxy.odf"
    /// (its class, then its path under the game root).
    QString itemText(int index, const QString& path);

private:
    void load();
    void store();
    /// The class text of the object at path: as noted in this run, else its own file's
    /// unitName value, else its file name.
    QString classOf(const QString& path);

    AppState& m_app;
    std::vector<QString> m_paths;
    std::map<QString, QString> m_classes;
    bool m_loaded = false;
    bool m_storeFailureTold = false;
};

} // namespace velko
