#pragma once

// The small modal dialogs that make the E-map's stored entities: a map from a name, a picture file
// and an optional map group; a map group under an optional parent; the name and colour of a new
// item group. None writes to the hub: each hands its new record (or name and colour) to its opener
// by a signal and closes with result 1.
#include "EMap/MapRecords.h"
#include "Widgets/BaseDialog.h"
#include "Widgets/PixmapWidget.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QStringList>

class QColorMessageBox;
class QOrviaCombobox;

namespace UI {

// The nine colours an item group may have, in the order the dialogs offer them.
QList<QPair<QString, QColor>> MapItemGroupColors();

// Why the picture file at path cannot become a map (empty when it can); on success data holds the
// file's bytes. A map's file must be a local file of at most 64 MiB that reads as a picture within
// the map view's size limits.
QString MapImageFileProblem(const QString &path, QByteArray *data);

// Fills combo with the nine colours as swatches (keys 1 to 9, each entry's colour also its data)
// and selects the first, "Red".
void FillMapColorList(QOrviaCombobox *combo);
// Selects the entry of combo whose colour is colour; false (selection kept) when none has it.
bool SelectMapColor(QOrviaCombobox *combo, const QColor &colour);

// The dialogs' operator messages: a skinned box over the dialog, run modally; the dialog stays open.
void ShowMapDialogMessage(QWidget *dialog, GUI_SKIN::CSkinEntry *skin, const QString &text);

// The frame the E-map's dialogs share: captions of their 28-pixel field rows and the colour list.
class MapDialogFrame : public QBaseDialog
{
    Q_OBJECT
public:
    using QBaseDialog::QBaseDialog;

protected:
    // A field's caption in the dialogs' label look, 28 px high and at least 68 wide.
    QOrviaLabel *fieldCaption(const QString &text);
    // Fills combo with the nine item-group colours and selects "Red".
    static void fillColorList(QOrviaCombobox *combo);
};

// The map dialog's drop area: takes local files dropped on it from this program or another.
class ImageDropWidget : public PixmapWidget
{
    Q_OBJECT
public:
    explicit ImageDropWidget(QWidget *parent);

signals:
    void sigImageDrop(QStringList lst);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

class AddMapDialog : public MapDialogFrame
{
    Q_OBJECT
public:
    // map: the map selected in the tree; creating a map does not use it.
    AddMapDialog(tySpMap map, QWidget *parent);

    // "None" first, then each group in the given order; the one with key selected ("None" when none has it).
    void setMapGroupList(QList<tySpMapGroup> groups, QString key);

    QOrviaLineEdit *nameEdit() const { return m_pNameEdit; }
    QOrviaLineEdit *imagePathEdit() const { return m_pImagePathEdit; }
    QOrviaCombobox *groupCombo() const { return m_pGroupCombo; }
    ImageDropWidget *dropArea() const { return m_pDropArea; }
    QWidget *dropHint() const { return m_pDropHint; }
    const QPixmap &image() const { return m_image; }

signals:
    void sigCreateMap(tySpMap spMap);

public slots:
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotClickedBtnClose();
    // The file choice: the first of the chosen files is applied.
    void sltChooseImage();
    void sltImageDrop(QStringList lst);
    // Shows p in the path field and its picture in the drop area; an empty p brings the hint back.
    void applyImagePath(const QString &p);

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:
    void showPreview();

    tySpMap m_spMap;
    QOrviaCombobox *m_pGroupCombo = nullptr;
    QOrviaLineEdit *m_pNameEdit = nullptr;
    QOrviaLineEdit *m_pImagePathEdit = nullptr;
    QOrviaLabel *m_pDropLabel = nullptr;
    QOrviaButton *m_pFolderButton = nullptr;
    QOrviaButton *m_pDropButton = nullptr;
    QWidget *m_pDropHint = nullptr;
    ImageDropWidget *m_pDropArea = nullptr;
    QPixmap m_image;
    QPixmap m_preview; // m_image fitted to the drop area, which points at it
};

class AddMapGroupDialog : public MapDialogFrame
{
    Q_OBJECT
public:
    // parentGroup: the group selected in the tree, parent of the new one; may be null.
    AddMapGroupDialog(tySpMapGroup parentGroup, QWidget *parent);

    QOrviaLineEdit *nameEdit() const { return m_pNameEdit; }

signals:
    void sigCreateMapGroup(tySpMapGroup spMapGroup);

public slots:
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotClickedBtnClose();

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:
    tySpMapGroup m_spParentGroup;
    QOrviaLineEdit *m_pNameEdit = nullptr;
};

class AddMapItemGroupDialog : public MapDialogFrame
{
    Q_OBJECT
public:
    explicit AddMapItemGroupDialog(QWidget *parent);

    QOrviaLineEdit *nameEdit() const { return m_pNameEdit; }
    QOrviaCombobox *colorCombo() const { return m_pColorCombo; }

signals:
    void sigCreateMapItemGroup(QString sName, QColor clr);

public slots:
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotClickedBtnClose();

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:
    QOrviaLineEdit *m_pNameEdit = nullptr;
    QOrviaCombobox *m_pColorCombo = nullptr;
};

} // namespace UI
