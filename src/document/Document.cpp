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
    Chain = IncludeChain();
}

QString displayName(const Document& doc) {
    return fromCp1252(doc.ObjectName);
}

ListTables listTablesOf(const Document& doc) {
    return {doc.Weapons,          doc.WeaponHardpoints,   doc.Hardpoints,       doc.BuildItems,
            doc.Sounds,           doc.MiscProps,          doc.CraftNamesValue,  doc.CraftNameLines,
            doc.HasCraftNamesKey, doc.HasCraftNamesValue, doc.HasCraftNameLines};
}

} // namespace velko
