#pragma once

// The user table of the users page: columns "ID" and "NAME", one item model per user group kept
// under the group's guid, the current group's model shown through a filter that matches the search
// text literally and case-insensitively in any column. Cells hold the page's own records (role 266);
// their texts are copies taken on insert and update. GUI thread only.
#include "Policy/UserInfo.h"
#include "SetupKit/Views/CmnSetupItemDelegates.h"

#include <QColor>
#include <QMap>
#include <QPen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

class QCmnHeaderView;
class VxContainer;
namespace UI {
class QPxScrollBar;
}

class QUserListModel : public QStandardItemModel
{
    Q_OBJECT
public:
    QUserListModel(QObject *parent, int columns, VxContainer *container);

    void insertItem(int row, TySpUserInfo user);
    bool updateItem(TySpUserInfo user);
    void removeItem(const QModelIndex &index);
    bool findItem(TySpUserInfo user, QModelIndex &index) const;
    TySpUserInfo findItem(QString guid) const;
    // The row of the user of this GUID, or -1.
    int rowOf(const QString &guid) const;

private:
    VxContainer *m_pContainer;
};

class QUserListProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit QUserListProxyModel(QObject *parent);

signals:
    void signalExpandIndex(QModelIndex index, bool expand);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

class QUserTblView;

class QUserItemDelegate : public QCmnSetupTableStyledItemDelegate
{
    Q_OBJECT
public:
    QUserItemDelegate(QUserTblView *view, VxContainer *container);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QUserTblView *m_pTable;
};

class QUserTblView : public QTableView
{
    Q_OBJECT
public:
    QUserTblView(QWidget *parent, VxContainer *container);
    ~QUserTblView() override;

    bool AddModel(QString key, bool isAll);
    bool ChangeModel(QString key);
    bool RemoveModel(QString key);
    bool SelectModelList(QString key, QList<TySpUserInfo> &list) const;
    // Removes the user of this GUID from whichever group's list holds him; false when none does.
    bool RemoveUser(const QString &guid);
    // Appends the user to the list of the group `key`, shown or not; false without that list.
    bool AppendUser(const QString &key, const TySpUserInfo &user);
    void insertItem(int row, TySpUserInfo user);
    void updateItem(TySpUserInfo user);
    void removeItem(QModelIndex index);
    TySpUserInfo getSelectUserInfo(QModelIndex index) const;
    TySpUserInfo getSelectUserInfo(QString guid) const;
    void columnWidthResize();
    void setScrollbarImage();

    QUserListModel *currentModel() const { return m_pCurrentModel; }

signals:
    void signalPopupMenu(int menuType);
    void selectionHasChanged(bool isEmpty);
    void contentHasChanged();
    void signalCurrentChanged(QString sGuid);

public slots:
    void slotKeyboardSearch(const QString &search);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void setSource(QUserListModel *model);

    QUserListModel *m_pCurrentModel = nullptr;
    QUserListModel *m_pAllModel = nullptr;
    QUserListProxyModel *m_pFilterModel = nullptr;
    QMap<QString, QUserListModel *> m_models;
    QCmnHeaderView *m_pHeader = nullptr;
    QModelIndex *m_pDropIndex = nullptr; // set only while a drag move repaints
    int m_nLastWidth = 0;
    VxContainer *m_pContainer;
    UI::QPxScrollBar *m_pVScrollBar;
    UI::QPxScrollBar *m_pHScrollBar;
    int m_nRowHeight = 33;
    QColor m_viewColor;
    QPen m_linePen;
};
