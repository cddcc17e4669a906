/*
 * Builds the printer set-up dialog from a list of offers and keeps its paper list in step with the
 * chosen printer. PrinterOffers turns names into offers and fills in papers and a default where
 * the system gives none. The constructor fills the printer combo and calls ListPapers, which runs
 * again on each change of printer index. Each paper item holds its QPageSize as item data, which
 * paper() reads back; showChoice loads a printer's settings into the controls and applyPaper
 * writes the shown ones back.
 */
#include "viewer/qt/PrinterSetupDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/qt/DialogLook.h"

namespace tolv {

QList<PrinterOffer> PrinterOffers(const QStringList& names) {
  // The fallback papers, in the order the paper combo will list them.
  const QList<QPageSize> common{QPageSize(QPageSize::A4), QPageSize(QPageSize::A3),
                                QPageSize(QPageSize::A5), QPageSize(QPageSize::Letter),
                                QPageSize(QPageSize::Legal)};
  QList<PrinterOffer> offers;
  // Every name becomes one offer, in the order given.
  for (const QString& name : names) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    PrinterOffer offer{name, info.supportedPageSizes(), info.defaultPageSize()};
    if (offer.papers.isEmpty()) offer.papers = common;
    // The papers are never empty here, so front() is valid; a printer given the common list with
    // no valid default defaults to A4.
    if (!offer.defaultPaper.isValid()) offer.defaultPaper = offer.papers.front();
    offers.append(offer);
  }
  return offers;
}

PrinterSetupDialog::PrinterSetupDialog(QList<PrinterOffer> printers, QWidget* parent)
    : QDialog(parent, kDialogFrame),
      CbImpresora(Named(new QComboBox(this), "CbImpresora")),
      CbPapel(Named(new QComboBox(this), "CbPapel")),
      RbVertical(Named(new QRadioButton("&Vertical", this), "RbVertical")),
      RbHorizontal(Named(new QRadioButton("&Horizontal", this), "RbHorizontal")),
      Botones(Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this),
                    "Botones")),
      printers_(std::move(printers)) {
  setObjectName("PrinterSetup");
  setWindowTitle("Configurar Impresora");
  for (const PrinterOffer& printer : printers_) CbImpresora->addItem(printer.name);
  RbVertical->setChecked(true);
  // The group makes the two radio buttons exclusive; the dialog owns it.
  auto* orientation = new QButtonGroup(this);
  orientation->addButton(RbVertical);
  orientation->addButton(RbHorizontal);

  auto* form = new QFormLayout;
  form->addRow("&Impresora:", CbImpresora);
  form->addRow("&Papel:", CbPapel);
  auto* ways = new QHBoxLayout;
  ways->addWidget(RbVertical);
  ways->addWidget(RbHorizontal);
  ways->addStretch();
  form->addRow("Orientaci\u00f3n:", ways);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(Botones);
  // With no offers, only Cancel can close the dialog.
  Botones->button(QDialogButtonBox::Ok)->setEnabled(!printers_.isEmpty());

  // The first items were added before this connection, so the index change they caused went
  // unseen; the call at the end lists the papers of the first printer.
  connect(CbImpresora, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::ListPapers);
  connect(Botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ListPapers();
}

void PrinterSetupDialog::ListPapers() {
  // Read before clear(), which removes the item data paper() reads.
  const QPageSize shown = paper();
  CbPapel->clear();
  const int index = CbImpresora->currentIndex();
  // With no printer chosen the paper combo stays empty, and paper() then gives an invalid size.
  if (index < 0 || index >= printers_.size()) return;
  const PrinterOffer& printer = printers_[index];
  QList<QPageSize> papers = printer.papers;
  if (papers.isEmpty() && printer.defaultPaper.isValid()) papers.append(printer.defaultPaper);
  for (const QPageSize& size : papers) CbPapel->addItem(size.name(), QVariant::fromValue(size));
  // The first pass keeps a paper equivalent to the one shown before. The second falls back to the
  // printer's default, and the last resort is item 0. For example, a change from a printer on
  // Letter to one offering A4 and Letter keeps Letter. A change to one offering A4 and A5, with A5
  // as default, picks A5.
  int keep = -1;
  for (int i = 0; i < papers.size() && keep < 0; ++i)
    if (shown.isValid() && papers[i].isEquivalentTo(shown)) keep = i;
  for (int i = 0; i < papers.size() && keep < 0; ++i)
    if (papers[i].isEquivalentTo(printer.defaultPaper)) keep = i;
  CbPapel->setCurrentIndex(std::max(keep, 0));
}

void PrinterSetupDialog::showChoice(const QString& printerName, const QPrinter& printer) {
  const int index = CbImpresora->findText(printerName);
  // An unknown name leaves the printer as it was. A new index refills the papers through
  // ListPapers before the size below is matched.
  if (index >= 0) CbImpresora->setCurrentIndex(index);
  const QPageSize size = printer.pageLayout().pageSize();
  // With no equivalent paper, the one ListPapers chose stays.
  for (int i = 0; i < CbPapel->count(); ++i)
    if (CbPapel->itemData(i).value<QPageSize>().isEquivalentTo(size)) CbPapel->setCurrentIndex(i);
  const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  (landscape ? RbHorizontal : RbVertical)->setChecked(true);
}

void PrinterSetupDialog::applyPaper(QPrinter& printer) const {
  // An invalid size, as with no printer listed, leaves the printer's page size untouched; the
  // orientation is set in every case.
  if (paper().isValid()) printer.setPageSize(paper());
  printer.setPageOrientation(orientation());
}

QString PrinterSetupDialog::printerName() const { return CbImpresora->currentText(); }

QPageSize PrinterSetupDialog::paper() const { return CbPapel->currentData().value<QPageSize>(); }

QPageLayout::Orientation PrinterSetupDialog::orientation() const {
  // Anything but Horizontal counts as portrait.
  return RbHorizontal->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace tolv
