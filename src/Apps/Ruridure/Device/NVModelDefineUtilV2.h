#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <map>
#include <memory>
#include <set>

class QDomNode;

// The maker's model definitions list ("ModelList.xml" beside the program): model types (a series
// with its default stream channels and PTZ version), camera types, and one entry per camera model.
// Loaded once; look-ups by model name compare exactly (case matters) and answer from what was
// loaded. Used by the thread that owns it.
//
// A file that cannot be read or parsed is refused: Initialize returns false, says why in the log
// and through GetLastError, and the list stays as it was. Entries inside a well-formed file are
// read with defaults where they are incomplete, never rejected.
class NVModelDefineUtilV2
{
public:
    struct _MODEL_STREAM_INFO
    {
        int m_nStream = 0; // "st"
        QString m_strType;
        QString m_strCodec;
        QString m_strName;
        QString m_strText; // the stream element's own text
    };

    struct _CHANNEL_INFO
    {
        int m_nChannel = 0; // "ch"
        QList<_MODEL_STREAM_INFO> m_listStreams;
    };

    struct _MODEL_TYPE_INFO
    {
        QString m_strID;
        QString m_strName; // the series
        QString m_strFriendlyName;
        QList<_CHANNEL_INFO> m_listChannels;
        int m_nPTZVersion = 0;
    };

    struct _MODEL_INFO
    {
        int m_nID = 0;
        QString m_strModelType; // names a model type by its id
        QString m_strCameraType; // the category
        QString m_strModelName; // the look-up key
        QString m_strFriendlyName;
        bool m_bPTZEnable = false;
        int m_nPTZVersion = 0;
        // Copied from the model type when the file defines it before the cameras.
        QString m_strModelTypeID;
        QString m_strSeries;
        QString m_strModelTypeFriendlyName;
        QList<_CHANNEL_INFO> m_listChannels; // the camera's own when it has a Stream element
        int m_nModelTypePTZVersion = 0;
        QMap<QString, QString> m_mapVariants; // variant id -> variant name
    };

    // A real list is a few hundred kilobytes; a file beyond this is refused before it is parsed.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    NVModelDefineUtilV2();
    ~NVModelDefineUtilV2();

    NVModelDefineUtilV2(const NVModelDefineUtilV2 &) = delete;
    NVModelDefineUtilV2 &operator=(const NVModelDefineUtilV2 &) = delete;

    // True at once when loaded already (whatever the path); otherwise loads the file.
    bool Initialize(QString path);
    void Destroy(); // frees every record; the next Initialize loads again

    bool IsLoaded() const { return m_bLoaded; }
    QString GetLastError() const { return m_strLastError; }
    bool IsOnvif() const { return m_bOnvif; }
    QString GetCustomerName() const { return m_strCustomerName; }
    QString GetFilePath() const { return m_strFilePath; }
    const std::set<QString> &GetCameraTypes() const { return m_setCameraTypes; }
    const _MODEL_TYPE_INFO *GetModelTypeInfo(const QString &id) const; // null when unknown

    // Owned by the list; valid until Destroy or destruction.
    _MODEL_INFO *GetModelInfo(QString modelName);
    _MODEL_INFO *GetModelInfoByID(int id); // the first camera stored with that id, or null
    int GetNVModelType(const QString &modelName); // the camera's id, or -1
    bool IsNVModelType(const QString &modelName);
    QString GetNVModelTypeString(const QString &modelName);
    QString GetNVModelSeries(const QString &modelName);
    QString GetNVModelCategory(const QString &modelName);
    int GetMaxChannel(const QString &modelName); // the camera's channel count, or 0

private:
    void readModelTypes(const QDomNode &list);
    void readCameraTypes(const QDomNode &list);
    void readCameras(const QDomNode &cameras);
    static QList<_CHANNEL_INFO> readChannels(const QDomNode &stream);

    std::map<QString, std::unique_ptr<_MODEL_TYPE_INFO>> m_mapModelTypes;
    std::set<QString> m_setCameraTypes;
    std::map<QString, std::unique_ptr<_MODEL_INFO>> m_mapModelsByName;
    QMap<int, _MODEL_INFO *> m_mapModelsByID; // the same records as by name
    bool m_bLoaded = false;
    bool m_bOnvif = false;
    QString m_strCustomerName;
    QString m_strFilePath;
    QString m_strLastError;
};
