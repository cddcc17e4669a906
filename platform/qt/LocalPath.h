#pragma once
// File names between Qt's texts and the bytes the system and the engine use.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <string_view>

namespace tolv {

inline std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

inline QString FromLocalPath(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace tolv
