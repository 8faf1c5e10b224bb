#pragma once
// The thirty main properties: the keys shown in the editor window's text boxes.

#include <array>
#include <string_view>

namespace velko {

struct MainProperty {
    std::string_view lowerKey;   ///< the key in lower case, as matched
    std::string_view createKey;  ///< the key text the window uses when it creates the entry
    std::string_view valueType;  ///< "String", "Int" or "Float"
    std::string_view control;    ///< objectName of the text box
    std::string_view label;      ///< caption of the label next to the box
    std::string_view hint;       ///< hint label next to the box, may be empty
    std::string_view accessible; ///< accessible name of the box
};

inline constexpr int kMainPropertyCount = 30;
extern const std::array<MainProperty, kMainPropertyCount> kMainProperties;

/// Position in kMainProperties of a lower-case key, or -1.
int mainPropertyIndex(std::string_view lowerKey);
/// Position in kMainProperties of a control name, or -1.
int mainPropertyByControl(std::string_view control);

} // namespace velko
