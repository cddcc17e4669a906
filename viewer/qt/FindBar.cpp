/*
 * Builds the find bar's row of controls and turns clicks, keys and edits into three signals:
 * stepRequested with a direction, searchChanged and closed. The window answers a step by calling
 * ShowMatch or ShowNotFound; editing the text or toggling the exact switch clears that answer
 * before searchChanged goes out. The bar starts hidden, and Open shows it with the text focused.
 */
#include "viewer/qt/FindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <functional>

#include "common/qt/DialogLook.h"

namespace tolv {

namespace {

QToolButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

// Window-wide while the bar shows, wherever the focus is.
void OnKey(QWidget* bar, const QKeySequence& key, const std::function<void()>& action) {
  auto* shortcut = new QShortcut(key, bar);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, bar, action);
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
  setObjectName("BarraBuscar");
  auto* label = new QLabel("Buscar:", this);
  BuscarTexto = Named(new QLineEdit(this), "BuscarTexto");
  BuscarTexto->setMinimumWidth(160);
  BuscarTexto->setClearButtonEnabled(true);
  label->setBuddy(BuscarTexto);
  BuscarAnterior =
      Button(this, "BuscarAnterior", "Anterior", "Coincidencia anterior (May\u00fas+F3)");
  BuscarSiguiente = Button(this, "BuscarSiguiente", "Siguiente", "Coincidencia siguiente (F3)");
  BuscarExacto = Named(new QCheckBox("May\u00fasculas y acentos", this), "BuscarExacto");
  BuscarExacto->setToolTip("Distinguir may\u00fasculas, min\u00fasculas y acentos");
  BuscarCuenta = Named(new QLabel(this), "BuscarCuenta");
  BuscarNota = Named(new QLabel(this), "BuscarNota");
  SetTextColour(BuscarNota, kNavyText);
  BuscarCerrar = Button(this, "BuscarCerrar", "\u2715", "Cerrar la barra de b\u00fasqueda (Esc)");

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  row->addWidget(label);
  row->addWidget(BuscarTexto);
  row->addWidget(BuscarAnterior);
  row->addWidget(BuscarSiguiente);
  row->addWidget(BuscarExacto);
  row->addWidget(BuscarCuenta);
  // Only the note stretches, which keeps the close button at the right end of the row.
  row->addWidget(BuscarNota, 1);
  row->addWidget(BuscarCerrar);

  connect(BuscarAnterior, &QToolButton::clicked, this, [this] { emit stepRequested(false); });
  connect(BuscarSiguiente, &QToolButton::clicked, this, [this] { emit stepRequested(true); });
  connect(BuscarCerrar, &QToolButton::clicked, this, &FindBar::Close);
  // A count such as "3 de 41" belongs to the old text, so it is cleared before the window searches
  // again.
  connect(BuscarTexto, &QLineEdit::textChanged, this, [this] {
    ClearResult();
    emit searchChanged();
  });
  connect(BuscarExacto, &QCheckBox::toggled, this, [this] {
    ClearResult();
    emit searchChanged();
  });
  OnKey(this, QKeySequence(Qt::Key_F3), [this] { emit stepRequested(true); });
  OnKey(this, QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { emit stepRequested(false); });
  OnKey(this, QKeySequence(Qt::Key_Escape), [this] { Close(); });
  // Return and Enter in the text field are caught in eventFilter and become steps.
  BuscarTexto->installEventFilter(this);
  hide();
}

void FindBar::Open() {
  show();
  BuscarTexto->setFocus(Qt::ShortcutFocusReason);
  BuscarTexto->selectAll();
}

std::string FindBar::Needle() const {
  // A text typed with a separate combining accent is composed here, so it can match the reports'
  // precomposed characters.
  return BuscarTexto->text().normalized(QString::NormalizationForm_C).toStdString();
}

MatchMode FindBar::Mode() const {
  return BuscarExacto->isChecked() ? MatchMode::Exact : MatchMode::IgnoreCaseAndAccents;
}

void FindBar::ShowMatch(std::size_t index, std::size_t count, bool wrapped, bool forward) {
  // The index is 0-based: index 2 of 41 shows "3 de 41".
  BuscarCuenta->setText(QStringLiteral("%1 de %2").arg(index + 1).arg(count));
  // A forward step that wrapped went from the last match to the first; a backward one went from
  // the first to the last.
  BuscarNota->setText(!wrapped  ? QString()
                      : forward ? QStringLiteral("Se continu\u00f3 desde el principio")
                                : QStringLiteral("Se continu\u00f3 desde el final"));
}

void FindBar::ShowNotFound() {
  BuscarCuenta->setText(QStringLiteral("No encontrado"));
  BuscarNota->clear();
}

void FindBar::ClearResult() {
  BuscarCuenta->clear();
  BuscarNota->clear();
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == BuscarTexto && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      emit stepRequested(!(key->modifiers() & Qt::ShiftModifier));
      // Consumed, so the line edit never sees the key.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FindBar::Close() {
  // Hidden before closed is emitted, so its handlers already see the bar gone.
  hide();
  emit closed();
}

}  // namespace tolv
