#pragma once
// The printer set-up: which printer, which paper and which way round. It
// answers OK or Cancel and prints nothing.
#include <QDialog>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;
class QPrinter;
class QRadioButton;

namespace tolv {

// A printer as the dialog offers it: its name and the papers it takes.
struct PrinterOffer {
  QString name;
  QList<QPageSize> papers;
  QPageSize defaultPaper;
};

// The named printers with the papers the system knows for them; a printer
// that tells none is offered the common papers.
QList<PrinterOffer> PrinterOffers(const QStringList& names);

class PrinterSetupDialog : public QDialog {
  Q_OBJECT
public:
  PrinterSetupDialog(QList<PrinterOffer> printers, QWidget* parent = nullptr);

  // Shows the printer's current choice; a printer not offered leaves the first one chosen.
  void showChoice(const QString& printerName, const QPrinter& printer);
  // Gives the printer the paper and orientation shown (the printer itself is
  // selected by name, through whoever owns it).
  void applyPaper(QPrinter& printer) const;

  QString printerName() const;
  QPageSize paper() const;
  QPageLayout::Orientation orientation() const;

  QComboBox* CbImpresora;
  QComboBox* CbPapel;
  QRadioButton* RbVertical;
  QRadioButton* RbHorizontal;
  QDialogButtonBox* Botones;

private:
  // The papers of the chosen printer; the paper shown stays when it takes it, else its default.
  void ListPapers();

  QList<PrinterOffer> printers_;
};

}  // namespace tolv
