#pragma once
// Which objects of the game name each block of the sound-event table: the table is one
// file that every object's event keys point into, so a change to a block reaches every
// object that names it. Counted from the objects' ODFs, each read with its include chain
// as the editor reads it (an event key a base file sets counts for every object that
// includes it).

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velko {

class AppState;

class EventBlockUsers {
public:
    /// Reads every ODF under the game's odf folder, in its subfolders too; an ODF is an
    /// object when its chain has a unitName key. Files that cannot be read are passed
    /// over; an odf folder that cannot be listed is the failure (a missing one holds no
    /// object). Nothing is shown.
    static EventBlockUsers read(AppState& app);

    /// The ODFs (as listed) of the objects whose event keys name the block of eventName,
    /// each once.
    QStringList usersOf(std::string_view eventName) const;
    /// Why the objects could not be counted; empty when they were.
    const QString& failure() const { return m_failure; }

private:
    /// By the block's header form (headerKeyOfEvent).
    std::unordered_map<std::string, QStringList> m_users;
    QString m_failure;
};

} // namespace velko
