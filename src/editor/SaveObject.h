#pragma once
// Saving the open object: its ODF, then the files that hold the rest of it, then the one
// success message.

namespace velko {

class AppState;
struct Document;
struct FormState;

/// Copies the boxes into the entries and writes the ODF, then the object's entries in the
/// tech trees (when the dependencies editor read them) and its lines in the sound-event
/// table (when the sounds editor changed them). Every writer reports its own failure;
/// after a failure nothing more is written and no success is shown. Returns whether
/// everything was saved.
bool saveObject(AppState& app, Document& doc, const FormState& form);

} // namespace velko
