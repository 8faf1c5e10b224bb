// Reading the game's key from a Wine prefix's system.reg.

#include "platform/Registry.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velko;
using velko::test::writeFile;

namespace {

// Feeds a fixed registry text to the parser and compares the values it returns, in file order,
// with an expected list. Tests that need another layout cut or convert a copy of that text, so
// they depend on its exact spelling. The fixture builds a temporary prefix with drive folders for
// each test, because a path such as D:\Data is translated only when the prefix has that drive. The
// last test alone goes through the home folder and a system.reg on disk; the others pass text or
// paths straight in.
const QString kKey = QStringLiteral("Software\\Brennix\\Tervian Corvane II\\v1.0");

// The 64-bit view holds one value, the 32-bit view (Wow6432Node, in other letter case)
// the values of every kind; a key whose name only begins like the wanted one is a decoy.
const std::string kSystemReg = R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Brennix\\Tervian Corvane II\\v1.0] 1700000000
#time=1d9a1b2c3d4e5f6
"InstallPath"="C:\\Games\\64bit view"

[Software\\Brennix\\Tervian Corvane II\\v1.01] 1700000000
"InstallPath"="C:\\Decoy"

[Software\\Wow6432Node\\BRENNIX\\tervian corvane ii\\V1.0] 1700000001
#time=1d9a1b2c3d4e5f6
@="default"
"Count"=dword:00000002
"installpath"=hex(2):43,00,3a,00,5c,00,00,00
"Data"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,\
  19,1a,1b
"Expand"=str(2):"%ProgramFiles%\\C2"
"Esc \"q\""="a\\b\"c\x00e9\tt\101"
"InstallPath"="C:\\Games\\Corvane 2"
"Other"="D:\\Data\\"
"Missing"="Q:\\Nowhere"
"Url"="http://example.org"

[Software\\Wow6432Node\\Brennix\\Only Subkeys\\Patches] 1700000002
"Level"="3"
)";

struct Expected {
    // Empty for the key's default value, which the text writes as @.
    QString name;
    // True for plain quoted data only; dword, hex and even str(2) values are expected as false.
    bool isString;
    QString data; // compared for strings only
};

class WineRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The name has to be .wine: the default prefix test points HOME at m_dir and expects the
        // lookup to find this folder.
        m_prefix = m_dir.filePath(".wine");
        QDir().mkpath(m_prefix + "/drive_c/Games");
        QDir().mkpath(m_prefix + "/drive_d");
        QDir().mkpath(m_prefix + "/dosdevices");
        // The link's target is relative to dosdevices, so it leads to drive_d beside it. No other
        // letter gets a link, which is why paths on E: and Q: stay as written.
        QFile::link("../drive_d", m_prefix + "/dosdevices/d:");
    }
    QString native(const QString& relative) const {
        return QDir::toNativeSeparators(m_prefix + "/" + relative);
    }
    void expectValues(const std::optional<std::vector<RegistryValue>>& values,
                      const std::vector<Expected>& expected) const {
        ASSERT_TRUE(values.has_value());
        // Values are compared by index, so a differing count has to end the helper before the loop
        // reads past the shorter list.
        ASSERT_EQ(values->size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].name.toStdString());
            EXPECT_EQ((*values)[i].name, expected[i].name);
            EXPECT_EQ((*values)[i].isString, expected[i].isString);
            if (expected[i].isString) {
                EXPECT_EQ((*values)[i].data, expected[i].data) << (*values)[i].data.toStdString();
            }
        }
    }

    QTemporaryDir m_dir;
    QString m_prefix;
};

// "installpath" and "InstallPath" both stay in the result, as names are not merged by case. In the
// escaped value \x00e9 becomes é, \t a tab and \101, octal for 65, the letter A.
TEST_F(WineRegistry, sixtyFourBitPrefixReadsThe32BitViewFirst) {
    expectValues(parseWineMachineKey(kSystemReg, m_prefix, kKey),
                 {{"", true, "default"},
                  {"Count", false, ""},
                  {"installpath", false, ""},
                  {"Data", false, ""},
                  {"Expand", false, ""},
                  {"Esc \"q\"", true, QStringLiteral("a\\b\"c\u00e9\ttA")},
                  {"InstallPath", true, native("drive_c/Games/Corvane 2")},
                  {"Other", true, native("dosdevices/d:/Data/")},
                  {"Missing", true, "Q:\\Nowhere"},
                  {"Url", true, "http://example.org"}});
}

TEST_F(WineRegistry, thirtyTwoBitPrefixReadsTheKeyItself) {
    std::string text = kSystemReg;
    // Removes the 11 characters of the arch line and nothing else. The Wow6432Node section is
    // still there, yet the plain key's single value is expected.
    text.erase(text.find("#arch=win64"), 11);
    expectValues(parseWineMachineKey(text, m_prefix, kKey),
                 {{"InstallPath", true, native("drive_c/Games/64bit view")}});
}

TEST_F(WineRegistry, sixtyFourBitPrefixFallsBackToTheKeyItself) {
    std::string text = kSystemReg;
    // Four backslashes in this literal match the two that the raw text holds. The erase runs to
    // the end of the text, while the arch line above stays.
    text.erase(text.find("[Software\\\\Wow6432Node\\\\BRENNIX"));
    expectValues(parseWineMachineKey(text, m_prefix, kKey),
                 {{"InstallPath", true, native("drive_c/Games/64bit view")}});
}

TEST_F(WineRegistry, keysThatAreAbsentOrHoldOnlySubkeys) {
    EXPECT_FALSE(parseWineMachineKey(kSystemReg, m_prefix, "Software\\Brennix\\Nothing"));
    EXPECT_FALSE(parseWineMachineKey("", m_prefix, kKey));
    // A key with subkeys but no values of its own has no section, yet it exists.
    expectValues(parseWineMachineKey(kSystemReg, m_prefix, "Software\\Brennix\\Only Subkeys"), {});
    // Windows line ends read the same.
    std::string crlf;
    for (char c : kSystemReg)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Ten is the count for the 32-bit view. If the added \r hid the arch line, the plain key would
    // be read and give 1.
    EXPECT_EQ(parseWineMachineKey(crlf, m_prefix, kKey)->size(), 10u);
}

TEST_F(WineRegistry, drivePathsMapIntoThePrefix) {
    // Only one letter, a colon and then a backslash or the end make a drive path. The folders
    // behind it need not exist: drive_c/Games/C2 is never created.
    const std::vector<std::pair<QString, QString>> cases = {
        {"C:\\Games\\C2", native("drive_c/Games/C2")},
        {"c:\\", native("drive_c/")},
        {"C:", native("drive_c")},
        {"d:\\x\\y", native("dosdevices/d:/x/y")},
        {"E:\\NoSuchDrive", "E:\\NoSuchDrive"},
        {"CD:\\x", "CD:\\x"},
        {"C:relative", "C:relative"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"1:\\x", "1:\\x"},
    };
    for (const auto& [windows, mapped] : cases)
        EXPECT_EQ(mapWineDrivePath(m_prefix, windows), mapped) << windows.toStdString();
}

#ifndef _WIN32
// The lookup reads the default prefix below the home folder.
TEST_F(WineRegistry, readMachineKeyUsesTheDefaultPrefix) {
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", m_dir.path().toLocal8Bit());
    const auto before = readMachineKey(kKey);
    writeFile(m_prefix + "/system.reg", kSystemReg);
    const auto after = readMachineKey(kKey);
    // HOME is put back before the checks, since a failing ASSERT_TRUE leaves the test at once and
    // later tests would see the temporary folder.
    qputenv("HOME", home);
    EXPECT_FALSE(before.has_value());
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->size(), 10u);
}
#endif

} // namespace
