#pragma once
// The scripted platform that also records the input box's title and default text and the
// registry keys asked for.

#include "support/ScriptedPlatform.h"

namespace velko::test {

class RecordingPlatform : public ScriptedPlatform {
public:
    using ScriptedPlatform::ScriptedPlatform;

    std::vector<QString> inputTitles;
    std::vector<QString> inputDefaults;
    std::vector<QString> registryKeys;

    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override {
        inputTitles.push_back(title);
        inputDefaults.push_back(defaultText);
        return ScriptedPlatform::inputBox(prompt, title, defaultText);
    }
    std::optional<std::vector<RegistryValue>> registryValues(const QString& key) override {
        registryKeys.push_back(key);
        return ScriptedPlatform::registryValues(key);
    }
};

} // namespace velko::test
