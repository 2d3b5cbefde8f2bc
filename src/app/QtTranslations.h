// Qt's own texts (message box buttons, the color chooser, context menus) in the interface
// language, from the Qt translation catalogues the system installs.
#pragma once

#include <QString>

#include "ui/Language.h"

class QTranslator;

namespace tarvik {

// The locale name of Qt's catalogues for `language`; empty for English, which needs none.
QString qtCatalogueLocale(LanguageId language);
// Loads Qt's catalogue of `language` from `folder` into `translator`. False when English (nothing
// to load) or when the catalogue is missing, in which case Qt's texts stay English.
bool loadQtCatalogue(QTranslator& translator, LanguageId language, const QString& folder);
// The folder the system's Qt translations live in.
QString qtTranslationsFolder();

}  // namespace tarvik
