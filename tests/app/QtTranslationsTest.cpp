// Qt's own texts in the interface language: the catalogues the system installs are found and
// translate what message boxes and the color chooser show; English loads none.
#include <gtest/gtest.h>

#include <QTranslator>

#include "app/QtTranslations.h"
#include "support/qt/QtTestApp.h"

namespace tarvik::test {
namespace {

TEST(QtTranslations, ChineseCataloguesTranslateTheStandardButtons) {
    qtApp();
    const struct {
        LanguageId language;
        bool loads;
        const char* ok;  // the message box button, as the catalogue has it
    } cases[] = {
        {LanguageId::EN, false, ""},
        {LanguageId::CHS, true, "确定"},
        {LanguageId::CHT, true, "確定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        QTranslator translator;
        ASSERT_EQ(loadQtCatalogue(translator, c.language, qtTranslationsFolder()), c.loads);
        if (!c.loads) continue;
        EXPECT_EQ(translator.translate("QPlatformTheme", "OK"), QString::fromUtf8(c.ok));
        EXPECT_FALSE(translator.translate("QColorDialog", "&Basic colors").isEmpty());
    }
    QTranslator missing;  // a folder without catalogues: Qt's texts stay English, nothing fails
    EXPECT_FALSE(loadQtCatalogue(missing, LanguageId::CHS, QStringLiteral("/nonexistent")));
}

}  // namespace
}  // namespace tarvik::test
