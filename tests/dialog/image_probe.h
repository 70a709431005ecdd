// Finds artwork inside rendered widgets, so tests can tell which image a skin drew.
#ifndef MP2M_TESTS_IMAGE_PROBE_H
#define MP2M_TESTS_IMAGE_PROBE_H

#include <QImage>
#include <QPoint>

// True when the patch of `rendered` at `at` equals some same-sized patch of the tiled
// `artwork` exactly; a textured image leaves a fingerprint that no other fill matches.
bool showsArtwork(const QImage& rendered, QPoint at, const QImage& artwork);

// True when every fully opaque pixel of `sprite` appears, in place, somewhere in `rendered`.
bool containsSprite(const QImage& rendered, const QImage& sprite);

#endif
