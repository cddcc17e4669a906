#pragma once
// File dialog filters as the family writes them ("Label (*.trf)|*.trf|...")
// turned into Qt's ("Label (*.trf);;...").
#include <QString>
#include <string_view>

namespace tolv {

// Each label keeps its text and takes the patterns of its pair; "*.*" means
// every file, which on Linux is "*" (names need no dot).
QString ToQtFilter(std::string_view filter);

}  // namespace tolv

namespace tolv {

// The extension a Qt filter's first pattern gives a name ("Archivo de Texto
// (*.txt)" gives "txt"); empty for a filter of every file.
QString FilterSuffix(const QString& qtFilter);

}  // namespace tolv
