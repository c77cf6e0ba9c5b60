#pragma once

// The gallery window: every skinned control of the widget set in each of its fixed looks, on an
// opaque window in the skin's defined colour 9 (a translucent top-level renders black under an X
// server without a compositor). The same window serves the gallery program and the desktop test.
// Each control carries an object name; the skin is the one stored in the configuration hub.
#include <QString>
#include <QWidget>

class QOrviaCombobox;

namespace GalleryNames {
// The combo boxes holding ten entries, eleven entries, and check entries with an "all" one.
inline const char *const kTenEntries = "combo_f0_l0";
inline const char *const kElevenEntries = "combo_f1_l1";
inline const char *const kCheckEntries = "combo_f2_l2";
} // namespace GalleryNames

QWidget *buildWidgetGallery();

// Each named control with its global rectangle, one per line: "name x y width height".
QString galleryGeometry(const QWidget *gallery);

template<typename T>
T *galleryControl(const QWidget *gallery, const QString &name)
{
    return gallery->findChild<T *>(name);
}
