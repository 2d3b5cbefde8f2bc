// Loading Qt's translation catalogues for the Chinese interface languages.
#include "app/QtTranslations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tarvik {

QString qtCatalogueLocale(LanguageId language) {
    switch (language) {
    case LanguageId::CHS: return QStringLiteral("zh_CN");
    case LanguageId::CHT: return QStringLiteral("zh_TW");
    case LanguageId::EN: break;
    }
    return {};
}

bool loadQtCatalogue(QTranslator& translator, LanguageId language, const QString& folder) {
    const QString locale = qtCatalogueLocale(language);
    if (locale.isEmpty()) return false;
    // "qt_<locale>" names the catalogues of every Qt module; qtbase holds the dialogs' texts.
    return translator.load(QLatin1String("qt_") + locale, folder) ||
           translator.load(QLatin1String("qtbase_") + locale, folder);
}

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

}  // namespace tarvik
