/*
 * Edits an object's hardpoint lists on m_part, a copy of the document's section; nothing here
 * writes to the document. PopForm fills the texts from the copy and keeps them as m_loaded,
 * setText replaces one, and ok checks the changed ones and rebuilds the copy from them. The texts,
 * their loaded state and their origins share the index of kHardpointFields.
 */
#include "lists/HardpointsEditor.h"

#include "document/Document.h"
#include "document/OdfText.h"
#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "platform/Text.h"
#include "platform/TypedText.h"

#include <optional>

namespace velko {

// The position here is the field's index everywhere, and also the order in which ok stores the
// entries. A new row needs kHardpointFieldCount raised with it.
const std::array<HardpointField, kHardpointFieldCount> kHardpointFields = {{
    {"txtHPDocking", "lblHPDocking", "Docking Hardpoint", "dockingHardpoint"},
    {"txtHPPod", "Label1", "Pod Hardpoints", "podHardpoints"},
    {"txtHPLatSpray", "lblHPLatSpray", "Latinum Spray Hardpoint (freighters)",
     "latinum_spray_hardpoint"},
    {"txtHPRepair", "lblHPRepair", "Repair Hardpoint", "repairHardpoint"},
    {"txtHPBuild", "lblHPBuild", "Build Hardpoint", "buildHardpoint"},
    {"txtHPWorkerBee", "lblHPWorkerBee", "Worker Bee Hardpoints", "workerBeeHardpoints"},
    {"txtHPWeaponsT", "lblHPWeaponsT", "Weapon Systems Target Hardpoints",
     "weaponsTargetHardpoints"},
    {"txtHPSensors", "lblHPSensors", "Sensors Target Hardpoints", "sensorsTargetHardpoints"},
    {"txtHPCritical", "lblHPCritical", "Critical (Crew Loss) Target Hardpoints",
     "criticalTargetHardpoints"},
    {"txtHPHull", "lblHPHull", "Hull Target Hardpoints", "hullTargetHardpoints"},
    {"txtHPShields", "lblHPShields", "Shield Generator Target Hardpoints",
     "shieldGeneratorTargetHardpoints"},
    {"txtHPLifeSupport", "lblHPLifeSupport", "Life Support Target Hardpoints",
     "lifeSupportTargetHardpoints"},
    {"txtHPEngines", "lblHPEngines", "Engines Target Hardpoints", "enginesTargetHardpoints"},
}};

namespace {

/// The field whose key is key in any letter case.
std::optional<size_t> fieldOf(const std::string& key) {
    // Both sides are folded, so a file's "PODHARDPOINTS" finds index 1.
    const std::string lower = toLowerAscii(key);
    for (size_t i = 0; i < kHardpointFields.size(); ++i)
        if (toLowerAscii(kHardpointFields[i].key) == lower)
            return i;
    return std::nullopt;
}

} // namespace

HardpointsEditor::HardpointsEditor(AppState& app, const Document& doc)
    : m_app(app), m_doc(doc), m_part(doc.hardpoints) {}

std::string HardpointsEditor::noteText() {
    return std::string("If you don't know what a hardpoint is, there's no ") +
           "real reason to mess with these unless you're working on a new SOD " + "of your own." +
           "\r\r" + "Make sure to leave a space " + "between each hardpoint." + "\r\r" +
           "Weapon hardpoints " + "have been moved to the weapons screen in this version.";
}

void HardpointsEditor::PopForm() {
    reportFailures(m_app, QStringLiteral("HPs / PopForm "), displayName(m_doc), [&] {
        if (!m_part.HasHardpoints)
            return;
        for (const OdfEntry& entry : m_part.Hardpoints)
            if (const std::optional<size_t> field = fieldOf(entry.Key)) {
                // When a key occurs twice, the later entry overwrites the earlier, and ok then
                // stores a single one.
                m_texts[*field] = fromCp1252(entry.Value);
                m_origins[*field] = inheritedNote(m_doc.Chain, entry, m_app.GameRoot);
            }
    });
    // Taken after the fill: origin and ok tell a changed field by comparing with this.
    m_loaded = m_texts;
    m_head = noteText();
}

QString HardpointsEditor::origin(size_t field) const {
    // The note holds only for the value as read; typing the loaded text again brings it back.
    return m_texts.at(field) == m_loaded.at(field) ? m_origins.at(field) : QString();
}

void HardpointsEditor::setText(size_t field, QString text) {
    m_texts.at(field) = std::move(text);
}

bool HardpointsEditor::ok() {
    m_refused.reset();
    // Gathered apart from m_part, so that a refusal halfway leaves the section as it was.
    std::vector<OdfEntry> stored;
    for (size_t i = 0; i < kHardpointFields.size(); ++i) {
        // A cleared field gives no entry, which drops its key from the section.
        if (m_texts[i].isEmpty())
            continue;
        OdfEntry entry;
        // The key takes the table's spelling: a "podhardpoints" that was read is stored as
        // "podHardpoints".
        entry.Key = kHardpointFields[i].key;
        // A field as it was read is taken as it stands.
        const auto refusal = m_texts[i] == m_loaded[i]
                                 ? std::nullopt
                                 : refusedCharacter(m_texts[i], TextPlace::QuotedValue);
        if (refusal) {
            m_app.platform().critical(
                refusal->message(QStringLiteral("The field \"%1\"")
                                     .arg(QString::fromLatin1(kHardpointFields[i].label))));
            // The first refused field in table order; the ones after it are not checked in this
            // call.
            m_refused = i;
            return false;
        }
        entry.Value = toCp1252(m_texts[i]);
        stored.push_back(std::move(entry));
    }
    if (!m_part.HasHardpoints && stored.empty())
        return true;
    // Lines of keys the window does not show are kept, after the fields.
    if (m_part.HasHardpoints)
        for (const OdfEntry& entry : m_part.Hardpoints)
            if (!fieldOf(entry.Key))
                stored.push_back(entry);
    // Must follow the loop above, which still reads the old entries; replacing them sooner would
    // lose the keys without a field.
    m_part.Hardpoints = std::move(stored);
    // An emptied section is not written; one filled in on an object without it is.
    m_part.HasHardpoints = !m_part.Hardpoints.empty();
    return true;
}

void HardpointsEditor::cancel() {
    // Only the section goes back to the document's; the typed texts stay in m_texts.
    m_part = m_doc.hardpoints;
}

} // namespace velko
