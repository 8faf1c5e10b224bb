/*
 * Resets the open object's state for a new load and takes copies of its lists. The copies are made
 * by value, so later edits of the document do not reach them. The full copy starts from the names
 * copy and adds the six tables.
 */
#include "document/Document.h"

#include "platform/Text.h"

namespace velko {

void Document::InitStartupVars() {
    DocPath.clear();
    OdfAsRead = FileStamp();
    CraftNameLines.assign(1, std::string());
    OdfProps.assign(1, OdfEntry());
    Weapons.clear();
    Hardpoints.clear();
    WeaponHardpoints.clear();
    MiscProps.clear();
    BuildItems.clear();
    Sounds.clear();
    EventBlocks.clear();
    SoundsChanged = HasBuildItems = HasHardpoints = HasMiscProps = false;
    HasCraftNamesValue = HasCraftNamesKey = HasSounds = HasCraftNameLines = false;
    HasWeapons = false;
    OdfFolder.clear();
    CraftNamesValue.clear();
    TechTrees.clear();
    TreeEditsPending = false;
    // A fresh chain also drops the loaded names and the count of read entries, which describe the
    // previous object.
    Chain = IncludeChain();
}

QString displayName(const Document& doc) {
    return fromCp1252(doc.ObjectName);
}

ListTables listTablesOf(const Document& doc) {
    // Has to come first: it returns a whole ListTables, which would overwrite tables copied
    // earlier.
    ListTables lists = craftNamesOf(doc);
    lists.Weapons = doc.Weapons;
    lists.WeaponHardpoints = doc.WeaponHardpoints;
    lists.Hardpoints = doc.Hardpoints;
    lists.BuildItems = doc.BuildItems;
    lists.Sounds = doc.Sounds;
    lists.MiscProps = doc.MiscProps;
    return lists;
}

ListTables craftNamesOf(const Document& doc) {
    ListTables names;
    names.CraftNamesValue = doc.CraftNamesValue;
    names.CraftNameLines = doc.CraftNameLines;
    names.HasCraftNamesKey = doc.HasCraftNamesKey;
    names.HasCraftNamesValue = doc.HasCraftNamesValue;
    names.HasCraftNameLines = doc.HasCraftNameLines;
    return names;
}

} // namespace velko
