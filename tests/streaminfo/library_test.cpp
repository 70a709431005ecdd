// The real library, loaded as a host loads it, over real files.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "fixture_table.h"
#include "mp2m/mp2m_companion.h"
#include "stream_builders.h"
#include "streaminfo/stream_info_result.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// The library is opened once for the whole suite, so its handle and two entry points are statics.
// Each test gets its own record and scratch directory, and no analysis state is carried from one
// test to the next through them.
class StreamInfoLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // RTLD_NOW makes a symbol that cannot be resolved fail here, with a message from
        // dlerror(), instead of at the first call that needs it. RTLD_LOCAL keeps the library's
        // symbols out of later lookups, so the tests reach it through dlsym alone.
        handle_ = dlopen(STREAMINFO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        init_ = reinterpret_cast<MpegInInfoInitFn>(dlsym(handle_, "mpegInInfoInit"));
        getInfo_ = reinterpret_cast<MpegInGetInfoFn>(dlsym(handle_, "mpegInGetInfo"));
        ASSERT_NE(init_, nullptr);
        ASSERT_NE(getInfo_, nullptr);
    }
    static void TearDownTestSuite() {
        // The handle is null when dlopen failed, and dlclose must not be given that.
        if (handle_) {
            dlclose(handle_);
        }
        handle_ = nullptr;
    }
    void SetUp() override {
        info_ = std::make_unique<MpegInInfo>();
        std::memset(info_.get(), 0, sizeof(MpegInInfo));
    }

    // Runs the module's sequence: zeroed record, init, path, analysis.
    int32_t analyse(const std::string& path) {
        // The record keeps only the pointer from c_str(), so the string must outlive the call. A
        // temporary, as in analyse(fixture(...)), lasts until the full expression ends, which
        // covers getInfo_; afterwards info_->path dangles and must not be read.
        std::memset(info_.get(), 0, sizeof(MpegInInfo));
        init_(info_.get());
        info_->path = path.c_str();
        return getInfo_(info_.get());
    }
    const StreamInfoDetails& details() const {
        // The details lie at a fixed byte offset inside the record, so this is a view into info_
        // and not a copy. The next analyse() zeroes and refills what the reference shows.
        return *reinterpret_cast<const StreamInfoDetails*>(
            reinterpret_cast<const uint8_t*>(info_.get()) + STREAMINFO_DETAILS_OFFSET);
    }
    std::string write(const std::string& name, const streams::Bytes& bytes) {
        std::string path = (dir_ / name).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is returned. An existing file of that name is replaced.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    static std::string fixture(const char* name) {
        return std::string(STREAMINFO_FIXTURE_DIR) + "/" + name;
    }

    static void* handle_;
    static MpegInInfoInitFn init_;
    static MpegInGetInfoFn getInfo_;
    // Must stay declared before dir_, because members are initialised in declaration order and
    // dir_ takes its value from scratch_.path().
    const testfiles::ScratchDir scratch_;
    const fs::path dir_ = scratch_.path();
    std::unique_ptr<MpegInInfo> info_;
};

void* StreamInfoLibrary::handle_ = nullptr;
MpegInInfoInitFn StreamInfoLibrary::init_ = nullptr;
MpegInGetInfoFn StreamInfoLibrary::getInfo_ = nullptr;

TEST_F(StreamInfoLibrary, RecognisesEveryRealFixture) {
    for (const fixtures::RealFixture& f : fixtures::realFixtures) {
        int32_t status = analyse(fixture(f.file));
        if (f.kind < 0) {
            EXPECT_NE(status, 0) << f.file;
            continue;
        }
        // A failed analysis ends the test here, as the fields checked below mean something only
        // after status 0.
        ASSERT_EQ(status, 0) << f.file;
        EXPECT_EQ(info_->stream_kind, f.kind) << f.file;
        // The flag is checked for each recognised row, the value only where the table names one.
        // For ffmpeg_mpeg1.mpg the flag must be 0, and whatever subtype holds is not looked at.
        EXPECT_EQ(info_->has_subtype != 0, f.subtype != fixtures::none) << f.file;
        if (f.subtype != fixtures::none) {
            EXPECT_EQ(info_->subtype, f.subtype) << f.file;
        }
        EXPECT_NE(details().description[0], '\0') << f.file;
    }
}

TEST_F(StreamInfoLibrary, InitClearsWhatTheAnalysisReportsAndNothingElse) {
    // The host zero-fills the record; init clears only the reported fields again, so the
    // 77.5 KB record is written once per analysis, not twice.
    const char* path = "kept";
    // A fill of 0xAB tells an untouched byte from a cleared one, which a zeroed record could not.
    // The path is set after it, since the fill covers the pointer too.
    std::memset(info_.get(), 0xAB, sizeof(MpegInInfo));
    info_->path = path;
    EXPECT_EQ(init_(info_.get()), 0);
    EXPECT_EQ(info_->path, path);
    EXPECT_EQ(info_->stream_kind, 0);
    EXPECT_EQ(info_->has_subtype, 0);
    EXPECT_EQ(info_->subtype, 0);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(info_.get());
    size_t detailsEnd = STREAMINFO_DETAILS_OFFSET + sizeof(StreamInfoDetails);
    size_t wrongBytes = 0;
    // The scan starts behind the path pointer, which the code takes to be the record's first
    // member and which was compared above. Each byte must be 0x00 inside the three reported ranges
    // and 0xAB outside them. The offsets are written out, so a change of the record's layout has
    // to be followed here.
    for (size_t i = sizeof(const char*); i < sizeof(MpegInInfo); ++i) {
        bool reported = (i >= 40 && i < 48) || (i >= STREAMINFO_DETAILS_OFFSET && i < detailsEnd) ||
                        (i >= 3340 && i < 3344);
        // The comparison adds 0 or 1, so a wrong range shows up as one count instead of thousands
        // of separate failures.
        wrongBytes += bytes[i] != (reported ? 0x00 : 0xAB);
    }
    EXPECT_EQ(wrongBytes, 0u);
    EXPECT_NE(init_(nullptr), 0);
}

TEST_F(StreamInfoLibrary, FailuresLeaveTheReportedFieldsAlone) {
    std::string fifo = (dir_ / "pipe.mpg").string();
    // Opening a FIFO for reading normally waits for a writer, and this one never gets any. A
    // library that waited would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing file", (dir_ / "missing.mpg").string()},
        {"directory", dir_.string()},
        {"FIFO with no writer (must not block)", fifo},
        {"empty file", write("empty.mpg", {})},
        {"MP4 file", fixture("not_mpeg.mp4")},
        {"random bytes", write("noise.mpg", streams::Bytes(300000, 0x5C))},
    };
    for (const auto& c : cases) {
        init_(info_.get());
        info_->path = c.path.c_str();
        // Set after init, which would clear them. Three different values that init never writes
        // show both an overwritten field and one written in another's place.
        info_->stream_kind = 77;
        info_->has_subtype = 88;
        info_->subtype = 99;
        EXPECT_NE(getInfo_(info_.get()), 0) << c.name;
        EXPECT_EQ(info_->stream_kind, 77) << c.name;
        EXPECT_EQ(info_->has_subtype, 88) << c.name;
        EXPECT_EQ(info_->subtype, 99) << c.name;
    }
    EXPECT_NE(getInfo_(nullptr), 0);
    init_(info_.get());
    info_->path = nullptr;
    EXPECT_NE(getInfo_(info_.get()), 0);
}

TEST_F(StreamInfoLibrary, ReadsOnlyTheFirstPartOfAHugeFile) {
    std::string path = (dir_ / "huge.mpg").string();
    fs::copy_file(fixture("mplex_dvd.mpg"), path);
    // 4 GiB is 2^32, one more than an unsigned 32-bit size can hold, so a size cut to 32 bits
    // would read as 0. The cast comes before the shift because the result does not fit an int.
    fs::resize_file(path, uint64_t(4) << 30); // sparse: the hole costs no disk
    ASSERT_EQ(analyse(path), 0);
    EXPECT_EQ(info_->stream_kind, 2);
    EXPECT_EQ(info_->subtype, MPLEX_DVD);
    EXPECT_EQ(details().bytes_read, uint64_t(STREAMINFO_FIRST_READ));
}

TEST_F(StreamInfoLibrary, ReadsFurtherWhenTheFirstPartDoesNotSettleIt) {
    // Navigation packs only for more than the first read; the MPEG-1 video after them
    // turns a DVD-Video answer into MPEG-1 in DVD packs.
    streams::Bytes stream;
    // The loop runs at least 4096 bytes past the first read, so the video pack appended below lies
    // wholly outside it.
    while (stream.size() < STREAMINFO_FIRST_READ + 4096) {
        streams::append(stream, streams::navigationPack());
    }
    streams::append(
        stream,
        streams::pack(streams::mpeg2PackHeader(),
                      {streams::pesPacket(0xE0, streams::mpegSequenceHeader(352, 288, false))},
                      2048));
    std::string path = write("late_video.mpg", stream);
    // The zeros up to 1 GiB keep the end of the file far away. The upper bound on bytes_read below
    // can then hold only because the reading stopped by itself.
    fs::resize_file(path, uint64_t(1) << 30);
    ASSERT_EQ(analyse(path), 0);
    EXPECT_EQ(info_->stream_kind, 1);
    EXPECT_EQ(info_->subtype, MPLEX_MPEG1_DVD);
    // On a window at a time, and no further once the video header settled it.
    EXPECT_GT(details().bytes_read, uint64_t(STREAMINFO_FIRST_READ));
    EXPECT_LT(details().bytes_read, uint64_t(STREAMINFO_FIRST_READ + 128 * 1024));
}

TEST_F(StreamInfoLibrary, FindsRealStreamsBehindABlankOrDamagedStart) {
    std::ifstream in(fixture("mplex_dvd.mpg"), std::ios::binary);
    streams::Bytes dvd((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ifstream tsIn(fixture("ffmpeg_hdv_hd2.m2t"), std::ios::binary);
    streams::Bytes hdv((std::istreambuf_iterator<char>(tsIn)), std::istreambuf_iterator<char>());
    streams::Bytes damaged(65536);
    for (size_t i = 0; i < damaged.size(); ++i) {
        // The product is formed first, then shifted, then cut to its low 8 bits: i = 1 gives
        // 324027, which leaves 187, and i = 2 leaves 119. The bytes look irregular but are the
        // same in each run, so a failure can be repeated.
        damaged[i] = uint8_t(i * 2654435761u >> 13);
    }
    const struct {
        const char* name;
        uint64_t hole; // zeros first, as a sparse file holds them
        streams::Bytes before;
        const streams::Bytes& stream;
        int kind;
        int subtype;
    } cases[] = {
        {"DVD after 65,536 zero bytes", 65536, {}, dvd, 2, MPLEX_DVD},
        {"DVD after a blank MiB", uint64_t(1) << 20, {}, dvd, 2, MPLEX_DVD},
        {"HDV HD2 after 64 KiB of damage", 0, damaged, hdv, 3, MPLEX_HDV_HD2},
        {"HDV HD2 after a blank MiB and damage", uint64_t(1) << 20, damaged, hdv, 3, MPLEX_HDV_HD2},
    };
    for (const auto& c : cases) {
        std::string path = (dir_ / "late.mpg").string();
        fs::remove(path);
        { std::ofstream out(path, std::ios::binary); }
        // The hole has to exist before the data is written: append mode then puts the damage and
        // the stream right behind it. Opening without append would truncate the file and lose the
        // hole.
        fs::resize_file(path, c.hole);
        std::ofstream(path, std::ios::binary | std::ios::app)
            .write(reinterpret_cast<const char*>(c.before.data()), std::streamsize(c.before.size()))
            .write(reinterpret_cast<const char*>(c.stream.data()),
                   std::streamsize(c.stream.size()));
        fs::resize_file(path, uint64_t(1) << 30);
        ASSERT_EQ(analyse(path), 0) << c.name;
        EXPECT_EQ(info_->stream_kind, c.kind) << c.name;
        EXPECT_EQ(info_->subtype, c.subtype) << c.name;
        EXPECT_LE(details().bytes_read, uint64_t(STREAMINFO_READ_LIMIT)) << c.name;
        // Together with the limit above, this shows that the zeros were read through and counted,
        // not left out of bytes_read.
        EXPECT_GT(details().bytes_read, c.hole) << c.name;
    }
}

TEST_F(StreamInfoLibrary, FindsTheNextNavigationPackOfACutDvdStream) {
    // Cut inside a video object unit: about 1.27 MB of video packs (a second at
    // 10.08 Mbit/s) before the next navigation pack.
    streams::Bytes stream;
    // 620 packs of 2048 bytes make 1,269,760 bytes. Only the first carries a sequence header; the
    // others hold filler, so nothing before the navigation packs can settle the sub-type.
    for (int i = 0; i < 620; ++i) {
        streams::Bytes payload =
            i == 0 ? streams::mpegSequenceHeader(720, 576, true) : streams::Bytes(1500, 0x11);
        streams::append(stream, streams::pack(streams::mpeg2PackHeader(),
                                              {streams::pesPacket(0xE0, payload)}, 2048));
    }
    for (int i = 0; i < 4; ++i) {
        streams::append(stream, streams::navigationPack());
    }
    std::string path = write("cut.vob", stream);
    fs::resize_file(path, uint64_t(1) << 30);
    ASSERT_EQ(analyse(path), 0);
    EXPECT_EQ(info_->stream_kind, 2);
    // Video packs alone give MPEG-2 without a sub-type, so a sub-type here means the reading got
    // as far as the navigation packs.
    EXPECT_NE(info_->has_subtype, 0);
    EXPECT_EQ(info_->subtype, MPLEX_DVD);
}

TEST_F(StreamInfoLibrary, SkipsAnId3TagLongerThanTheReadLimit) {
    // 3 MiB of cover art, then MPEG-1 layer II frames.
    uint32_t tag = 3 << 20;
    streams::Bytes header = streams::id3v2Header(tag);
    std::string path = write("tagged.mp2", header);
    // The size in an ID3v2 header leaves out the header's own 10 bytes, so the frames must begin
    // at 10 + 3,145,728 = 3,145,738. Extending the file first lets append mode place them exactly
    // there.
    fs::resize_file(path, 10 + tag);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (int i = 0; i < 8; ++i) {
        streams::Bytes frame = streams::mp2Frame();
        out.write(reinterpret_cast<const char*>(frame.data()), std::streamsize(frame.size()));
    }
    // Without the close, the last frames could still sit in the stream's buffer when the library
    // opens the file.
    out.close();
    ASSERT_EQ(analyse(path), 0);
    EXPECT_EQ(info_->stream_kind, 0);
    EXPECT_EQ(details().audio_coding, 3u);
    EXPECT_LE(details().bytes_read, uint64_t(STREAMINFO_READ_LIMIT));
}

// Real streams behind an ID3v2 tag of any length: the tag is jumped by its size, whatever
// follows it.
TEST_F(StreamInfoLibrary, JumpsAnId3TagOfAnyLengthBeforeAnyStream) {
    const struct {
        const char* file;
        int kind;
        int subtype; // none: no sub-type
    } streamsBehind[] = {
        {"mplex_dvd.mpg", 2, MPLEX_DVD},          {"mplex_vcd.mpg", 1, MPLEX_VCD},
        {"ffmpeg_hdv_hd2.m2t", 3, MPLEX_HDV_HD2}, {"ffmpeg_ts.ts", 3, fixtures::none},
        {"ffmpeg_audio.mp2", 0, fixtures::none},
    };
    // Each stream is tried behind each tag length, 20 files in all, written one after another
    // under the same name.
    for (uint32_t tag : {1000u, 50u * 1000, 100u * 1000, 3u << 20}) {
        for (const auto& c : streamsBehind) {
            SCOPED_TRACE(std::string(c.file) + " behind a tag of " + std::to_string(tag));
            std::ifstream in(fixture(c.file), std::ios::binary);
            streams::Bytes stream((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
            streams::Bytes header = streams::id3v2Header(tag, 3);
            std::string path = write("tagged.mpg", header);
            fs::resize_file(path, 10 + tag); // the tag's frames: zeros here
            std::ofstream(path, std::ios::binary | std::ios::app)
                .write(reinterpret_cast<const char*>(stream.data()),
                       std::streamsize(stream.size()));
            ASSERT_EQ(analyse(path), 0);
            EXPECT_EQ(info_->stream_kind, c.kind);
            EXPECT_EQ(info_->has_subtype != 0, c.subtype != fixtures::none);
            if (c.subtype != fixtures::none) {
                EXPECT_EQ(info_->subtype, c.subtype);
            }
            // The start offset is checked for program and transport streams only. A tag of 1000
            // bytes puts the earliest valid start at 1010.
            if (c.kind != 0) {
                EXPECT_GE(details().start_offset, 10 + tag) << "the stream starts after the tag";
            }
            EXPECT_LE(details().bytes_read, uint64_t(STREAMINFO_READ_LIMIT));
        }
    }
}

// VideoCD streams as a disc shows them (MPEGAV/AVSEQ01.DAT) are CD-XA files: the packs are
// the data of their Form 2 sectors, whatever the file is named.
TEST_F(StreamInfoLibrary, ReadsCdXaFilesThroughTheirSectors) {
    // The same bytes under a disc's name and an ordinary one must give the same answer, so the
    // extension cannot be what decides it.
    for (const char* name : {"AVSEQ01.DAT", "avseq01.mpg"}) {
        SCOPED_TRACE(name);
        std::string path = (dir_ / name).string();
        fs::copy_file(fixture("vcdimager_AVSEQ01.DAT"), path);
        ASSERT_EQ(analyse(path), 0);
        EXPECT_EQ(info_->stream_kind, 1);
        EXPECT_EQ(info_->subtype, MPLEX_VCD);
        // A raw sector takes 2352 bytes in the file, of which 2324 are Form 2 data. A distance of
        // 2324 shows that the packs were measured after the sector framing was taken off.
        EXPECT_EQ(details().unit_size, 2324u) << "packs a sector's data apart";
        EXPECT_NE(std::strstr(details().description, "CD-XA"), nullptr) << details().description;
    }
    // A RIFF CD-XA header with no sectors behind it is no stream.
    streams::Bytes header(std::begin("RIFF\x24\0\0\0CDXAfmt \x10\0\0\0"),
                          std::end("RIFF\x24\0\0\0CDXAfmt \x10\0\0\0") - 1);
    // The RIFF and fmt headers take 20 bytes and the fmt body 16, which puts the data chunk at
    // offset 36. Its length field at 40 stays zero, and the file ends at 44.
    header.resize(44, 0);
    std::memcpy(header.data() + 36, "data", 4);
    EXPECT_NE(analyse(write("empty.dat", header)), 0);
}

} // namespace
