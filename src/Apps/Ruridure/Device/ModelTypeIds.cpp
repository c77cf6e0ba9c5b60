#include "Device/ModelTypeIds.h"

CModelTypeIds CModelTypeIds::Of(const QString &modelType)
{
    CModelTypeIds ids;
    ids.known = true;
    if (modelType == QLatin1String("KbModel") || modelType == QLatin1String("KaModel")
        || modelType == QLatin1String("KaModel2") || modelType == QLatin1String("KaModel3")
        || modelType == QLatin1String("KcModel")) {
        // The maker's cameras: the defaults.
    } else if (modelType == QLatin1String("KdModel")) {
        ids.kind = PX_DEVICE_DOROZE_NVR;
        ids.modelId = 7;
        ids.protocolId = 2;
    } else if (modelType == QLatin1String("KdModel2")) {
        ids.kind = PX_DEVICE_NVR;
        ids.modelId = 8;
        ids.protocolId = 3;
    } else if (modelType == QLatin1String("ONVIF")) {
        ids.kind = PX_DEVICE_ONVIF_CAMERA;
        ids.modelId = 9;
        ids.protocolId = 4;
    } else {
        ids.known = false;
    }
    return ids;
}
