// DVD information files: the video manager (VIDEO_TS.IFO), title sets (VTS_nn_0.IFO)
// and the DVD-VR manager (VR_MANGR.IFO).
#ifndef STREAMINFO_IFO_H
#define STREAMINFO_IFO_H

#include "byte_view.h"
#include "video_es.h"

namespace streaminfo {

enum class IfoType { None, VideoManager, TitleSet, RecordingManager };

struct IfoInfo {
    IfoType type = IfoType::None;
    // Coding of the video the file describes, from its video attributes; None when the
    // file holds no attributes that say (a manager without menus, a recording manager).
    VideoCoding coding = VideoCoding::None;
    // A manager whose title-set attribute table lies past the bytes given.
    bool tableBeyond = false;
};

// Recognises the file by its 12-byte identifier and reads the video attributes: at
// 0x200 (titles) in a title set; in a video manager, the first title set's title
// attributes from the manager's title-set attribute table, else the menu attributes
// at 0x100 when the manager has menus.
bool parseIfo(ByteView bytes, IfoInfo& info);

} // namespace streaminfo

#endif
