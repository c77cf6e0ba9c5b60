// Offers a drag from a second process: both private item-address formats filled with junk
// addresses (valid only, if at all, in this process) and a valid standard item list. Prints
// "ready X Y" with the global centre of its window once it is shown, then drags on press.
#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

QByteArray junkAddresses(qint32 count)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << count;
    for (qint32 i = 0; i < count; ++i) {
        const quint64 junk = 0x00007f00deadbee0ULL + quint64(i) * 8;
        stream.writeRawData(reinterpret_cast<const char *>(&junk), sizeof(junk));
    }
    return bytes;
}

class Source : public QWidget
{
public:
    Source()
    {
        setWindowTitle(QStringLiteral("pxdragsource"));
        resize(160, 120);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { m_pressed = event->pos(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || (event->pos() - m_pressed).manhattanLength() < 10)
            return;
        QStandardItemModel model;
        model.appendRow(new QStandardItem(QStringLiteral("intruder")));
        QMimeData *mime = model.mimeData({model.index(0, 0)});
        mime->setData(QStringLiteral("QPxTreeItemModel/data"), junkAddresses(3));
        mime->setData(QStringLiteral("QPxTableViewItemModel/data"), junkAddresses(3));
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction | Qt::MoveAction);
        QTextStream(stdout) << "dragged" << Qt::endl;
    }

private:
    QPoint m_pressed;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Source source;
    const QStringList args = app.arguments();
    if (args.size() >= 3)
        source.move(args.at(1).toInt(), args.at(2).toInt());
    source.show();
    QTimer::singleShot(500, &source, [&source] {
        const QPoint centre = source.mapToGlobal(source.rect().center());
        QTextStream(stdout) << "ready " << centre.x() << ' ' << centre.y() << Qt::endl;
    });
    return app.exec();
}
