/* Stand-in for the stream-info library whose reads take as long as the test wants. The
 * file named in the record holds the answer, "KIND HAS_SUBTYPE SUBTYPE RESULT"; with
 * "wait" in front, the answer comes only once a file of the same name with ".go" after
 * it exists (or after ten seconds), as a stalled network share would give it. */
#include <mp2m/mp2m_companion.h>

#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "platform/export.h"

enum { NO_ANSWER = 91 };

static void waitForGo(const char* path) {
    char go[4096];
    snprintf(go, sizeof go, "%s.go", path);
    const struct timespec pause = {0, 2 * 1000 * 1000};
    for (int i = 0; i < 5000 && access(go, F_OK) != 0; ++i) {
        nanosleep(&pause, NULL);
    }
}

MP2M_EXPORT int32_t mpegInInfoInit(MpegInInfo* info) {
    (void)info;
    return 0;
}

MP2M_EXPORT int32_t mpegInGetInfo(MpegInInfo* info) {
    FILE* file = fopen(info->path, "r");
    if (file == NULL) {
        return NO_ANSWER;
    }
    char first[16] = {0};
    int32_t kind = 0, hasSubtype = 0, subtype = 0, result = 0;
    int fields = fscanf(file, "%15s", first);
    if (fields == 1 && strcmp(first, "wait") == 0) {
        waitForGo(info->path);
        fields = fscanf(file, "%d %d %d %d", &kind, &hasSubtype, &subtype, &result);
    } else if (fields == 1 && sscanf(first, "%d", &kind) == 1) {
        fields = 1 + fscanf(file, "%d %d %d", &hasSubtype, &subtype, &result);
    }
    fclose(file);
    if (fields != 4) {
        return NO_ANSWER;
    }
    info->stream_kind = kind;
    info->has_subtype = hasSubtype;
    info->subtype = subtype;
    MpegInDetails details;
    memset(&details, 0, sizeof details);
    if (kind == MP2M_STREAM_KIND_VIDEO) {
        details.container = MPEGIN_CONTAINER_VIDEO_ELEMENTARY;
        details.video_coding = 2;
    } else if (kind == MP2M_STREAM_KIND_AUDIO) {
        details.container = MPEGIN_CONTAINER_AUDIO_ELEMENTARY;
        details.audio_coding = 3;
    }
    memcpy((uint8_t*)info + MPEGIN_DETAILS_OFFSET, &details, sizeof details);
    return result;
}
