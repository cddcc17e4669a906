#include "common/qt/ExtEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPalette>

#include "common/FormatSettings.h"
#include "common/qt/Win1252Text.h"

namespace tolv {

namespace {

// QLineEdit's own "no limit".
constexpr int kUnlimited = 32767;

// A character the code page lacks reads as '?', which every filter treats alike.
std::uint8_t Win1252Byte(QChar c) {
  const std::string bytes = ToWin1252(QString(c));
  return static_cast<std::uint8_t>(bytes.size() == 1 ? bytes.front() : '?');
}

// The character a key press types, as the filter sees it; nothing for keys
// that type none (arrows, function keys) and for Escape, which the form owns.
std::optional<std::uint8_t> TypedKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kEnterKey;
    case Qt::Key_Backspace:
      return kBackspaceKey;
    case Qt::Key_Tab:
      return '\t';
    case Qt::Key_Escape:
      return std::nullopt;
    default:
      break;
  }
  if (event.modifiers() & Qt::AltModifier) return std::nullopt;
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  const QChar c = text.front();
  if ((event.modifiers() & Qt::ControlModifier) && c.isLetter() && c.unicode() < 128) {
    return static_cast<std::uint8_t>(c.toUpper().unicode() & 0x1F);
  }
  return Win1252Byte(c);
}

}  // namespace

TExtEdit::TExtEdit(QWidget* parent)
    : QLineEdit(parent),
      readOnlyColor_(palette().color(QPalette::ToolTipBase)),
      disableColor_(palette().color(QPalette::Button)) {}

void TExtEdit::setEditType(TExtEditType type) {
  editType_ = type;
  if (const auto length = MaxLengthForType(type, maxValue_)) setMaxLen(*length);
}

void TExtEdit::setMaxValue(std::int32_t value) {
  if (editType_ != TExtEditType::TeeEntero) return;
  maxValue_ = value;
  setMaxLen(MaxLengthForLimit(value));
}

void TExtEdit::setReadOnlyColor(const QColor& colour) {
  readOnlyColor_ = colour;
  if (isReadOnly()) paintBackground(colour);
}

void TExtEdit::setDisableColor(const QColor& colour) {
  disableColor_ = colour;
  if (!isEnabled()) paintBackground(colour);
}

void TExtEdit::paintBackground(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Base, colour);
  setPalette(p);
}

std::int32_t TExtEdit::AsInteger() const { return TextAsInteger(ToWin1252(text())); }

void TExtEdit::setAsInteger(std::int32_t value) {
  if (editType_ == TExtEditType::TeeEntero || editType_ == TExtEditType::TeeInteger) {
    setText(QString::number(value));
  }
}

int TExtEdit::MaxLen() const { return maxLength() >= kUnlimited ? 0 : maxLength(); }

void TExtEdit::setMaxLen(int n) { setMaxLength(n == 0 ? kUnlimited : n); }

TypedField TExtEdit::state() const {
  return {editType_, ToWin1252(text()), MaxLen(), maxValue_, lenTab_, enterTab_,
          Formats().decimalSeparator};
}

bool TExtEdit::event(QEvent* event) {
  // A literal field types Tab into its text instead of leaving the field.
  if (editType_ == TExtEditType::TeeLiteral && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void TExtEdit::keyPressEvent(QKeyEvent* event) {
  const auto key = TypedKey(*event);
  if (!key) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const KeyVerdict verdict = FilterKey(state(), *key);
  if (verdict.insertLiteral) insert(FromWin1252(std::string(1, static_cast<char>(*key))));
  if (verdict.fillDefault) setText(FromWin1252(defaultText_));
  if (verdict.focusNext) focusNextChild();
  if (verdict.handOn) {
    QLineEdit::keyPressEvent(event);
  } else {
    event->accept();
  }
}

void TExtEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Composed characters skip the key presses; they meet the same filter, and a
  // commit with any refused character is dropped whole.
  TypedField field = state();
  for (const QChar c : event->commitString()) {
    const std::uint8_t key = Win1252Byte(c);
    if (!FilterKey(field, key).handOn) {
      event->setCommitString({});
      break;
    }
    field.text += static_cast<char>(key);
  }
  QLineEdit::inputMethodEvent(event);
}

}  // namespace tolv
