// The libraries' refusals, muxer problems and conformance findings as the window words
// them: in English word for word what the libraries write (the command line prints
// those), every code the libraries hand back has its row, and in German and Japanese
// each is translated.
#include "library_words.h"
#include "program_translation.h"

#include "facts/multiplex_types.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Provokes refusals, muxer problems and conformance findings through the libraries themselves and
// compares what LibraryWords says of each with the text the library wrote. Refusals and commands
// travel from the data functions to the tests as column values, so Qt's meta-type system must know
// their types. Findings come from holding brokenStreams() against the rows of the type catalogue.
// The translation test gathers the same wordings twice, once in English and once translated, and
// compares them by position. The installed translation is shared by the whole program, so the test
// that changes it puts it back.
Q_DECLARE_METATYPE(muxoutput::Refusal)
Q_DECLARE_METATYPE(muxcommand::MuxCommand)
Q_DECLARE_METATYPE(conformance::Finding)

namespace {

using conformance::AudioCoding;
using conformance::AudioFacts;
using conformance::Container;
using conformance::StreamFacts;
using conformance::VideoCoding;
using conformance::VideoFacts;

// Decodes in the local encoding, the one file names in these texts are written in, so that a path
// compares equal on both sides.
QString english(const std::string& text) {
    return QString::fromLocal8Bit(text.c_str());
}

// milli is the frame rate times 1000, so 23976 means 23.976 frames/s; code is passed on its own
// and is not derived from it.
VideoFacts video(VideoCoding coding, uint32_t width, uint32_t height, uint32_t milli, uint32_t code,
                 uint32_t level, uint32_t stream) {
    VideoFacts facts;
    facts.coding = coding;
    facts.width = width;
    facts.height = height;
    facts.frameRateMilli = milli;
    facts.frameRateCode = code;
    facts.level = level;
    facts.offset = 14;
    facts.stream = stream;
    return facts;
}

// The offset differs from the one video() sets, so a finding that quotes an offset tells the two
// kinds of stream apart.
AudioFacts audio(AudioCoding coding, uint32_t rate, uint32_t stream) {
    AudioFacts facts;
    facts.coding = coding;
    facts.sampleRate = rate;
    facts.offset = 2062;
    facts.stream = stream;
    return facts;
}

// Streams that break one rule or many, each held against every type of the catalogue.
std::vector<std::pair<const char*, StreamFacts>> brokenStreams() {
    // The names are string literals, so their pointers stay good after the return. Several records
    // start as a copy of an earlier one, so a change to that one carries over into the later ones.
    std::vector<std::pair<const char*, StreamFacts>> streams;
    StreamFacts unread;
    // opened keeps its default here; the problem text is what marks the file as unreadable.
    unread.problem = "No such file or directory";
    streams.emplace_back("unreadable", unread);

    // The file opened and gave bytes, but container stays at its default, as when nothing in it
    // was recognised. Later records are built on this one.
    StreamFacts unknown;
    unknown.opened = true;
    unknown.bytesRead = 4096;
    streams.emplace_back("no system stream", unknown);

    // Pack size, mux rate (10.08 Mbit/s) and navigation packs are filled in while the video and
    // audio lists stay empty, so the missing streams stand out.
    StreamFacts empty = unknown;
    empty.container = Container::ProgramStream;
    empty.packSize = 2048;
    empty.muxRate = 10080000;
    empty.navigationPacks = true;
    streams.emplace_back("program stream without streams", empty);

    // Breaks many rules at once, where the other records break few. The zeros in the second video
    // and the second audio stream bring in facts that have no value.
    StreamFacts odd = empty;
    odd.mpeg1System = true;
    odd.packSize = 1000;
    odd.muxRate = 1;
    odd.muxRateAt = 3000;
    odd.navigationPacks = false;
    odd.video = {video(VideoCoding::H264, 123, 45, 12500, 0, 41, 0xE0),
                 video(VideoCoding::Vc1, 0, 0, 0, 0, 0, 0x1E2)};
    odd.audio = {audio(AudioCoding::Dts, 12345, 0x188), audio(AudioCoding::Aac, 0, 0xC0)};
    streams.emplace_back("odd program stream", odd);

    // Copied from empty and not from odd, so the 2048-byte packs and the navigation packs stay.
    // The pack size is said to change at byte 8192, which is four packs in.
    StreamFacts unsteady = empty;
    unsteady.packSizeSteady = false;
    unsteady.packSizeAt = 8192;
    // More than a signed 32-bit number holds (2147483647), so a wording that went through int
    // would print a negative rate and differ from the library's.
    unsteady.muxRate = 4000000000u;
    unsteady.video = {video(VideoCoding::Mpeg2, 720, 576, 25000, 3, 0, 0xE0),
                      video(VideoCoding::Mpeg1, 352, 288, 23976, 1, 0, 0xE1)};
    unsteady.audio = {audio(AudioCoding::MpegLayer2, 11025, 0xC0)};
    streams.emplace_back("unsteady program stream", unsteady);

    // Starts again from unknown, so that no program stream facts such as a pack size come along.
    // Transport packets are 188 bytes by the standard, and 100 breaks that.
    StreamFacts transport = unknown;
    transport.container = Container::Transport;
    transport.packetSize = 100;
    transport.video = {video(VideoCoding::H264, 1920, 1080, 29970, 4, 40, 0x100)};
    transport.audio = {audio(AudioCoding::Ac3, 44100, 0x101)};
    streams.emplace_back("transport stream of odd packets", transport);

    // The packet size is now the regular one, so it no longer hides behind the odd packets. The
    // copied H.264 stream has to be cleared, or it would be judged here too.
    StreamFacts plain = transport;
    plain.packetSize = 188;
    plain.video.clear();
    plain.audio = {audio(AudioCoding::Lpcm, 96000, 0x101)};
    streams.emplace_back("transport stream of plain packets", plain);
    return streams;
}

// A record of type with its defaults, then changed.
template <typename Change> MuxerSettings record(int32_t type, Change change) {
    // Zeroed first, so a field the defaults leave alone has a known value. The change runs last
    // and may override anything, even the type: the "no such type" row keeps the DVD defaults
    // under type 99.
    MuxerSettings settings{};
    facts::fillTypeDefaults(settings, type);
    settings.mplex_type = type;
    change(settings);
    return settings;
}

// Only builds the command; nothing is run, and the input and output names need no files behind
// them. Preferred leaves the muxer to the builder, while the other choices force one.
muxcommand::MuxCommand
commandFor(const MuxerSettings& settings,
           muxcommand::MuxerChoice choice = muxcommand::MuxerChoice::Preferred) {
    return muxcommand::buildMuxCommand(settings, choice, {"in.m2v", "in.mp2"}, "out.mpg");
}

// A failed QVERIFY here records the failure but leaves only this helper, not its caller. The bytes
// are on disk at the return, since the QFile closes as it goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase() first, and takes
// the rows of a test from the slot of the same name with _data.
class TestLibraryWords : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void findingsReadAsTheLibrarySaysThem();
    void muxerProblemsReadAsTheLibrarySaysThem_data();
    void muxerProblemsReadAsTheLibrarySaysThem();
    void refusalsReadAsTheLibrarySaysThem_data();
    void refusalsReadAsTheLibrarySaysThem();
    void eachTextIsTranslated_data();
    void eachTextIsTranslated();

private:
    // Lives as long as the test object, so the files made by a data function are still there while
    // its rows run.
    QTemporaryDir work;
};

void TestLibraryWords::initTestCase() {
    QVERIFY(work.isValid());
    // The C locale gives the English source texts whatever language the desktop runs in; the
    // comparisons with the libraries' English depend on it.
    installProgramTranslation(QLocale::c(), QString());
}

// Every check the catalogue's rules can give turns up, and each line is the library's.
void TestLibraryWords::findingsReadAsTheLibrarySaysThem() {
    // Gathers the codes over all streams and types, since no single record can break every rule;
    // the loop at the end tests that none is missing.
    QSet<int> seen;
    for (const auto& [name, facts] : brokenStreams()) {
        // One stream breaks different rules under different types, so each record is held against
        // each row of the catalogue.
        for (const facts::MultiplexType& row : facts::multiplexTypes) {
            const conformance::Report report = conformance::checkFacts(facts, row.type);
            for (const conformance::Finding& finding : report.findings) {
                QCOMPARE(LibraryWords::finding(finding),
                         english(conformance::findingText(finding)));
                seen.insert(static_cast<int>(finding.check));
            }
        }
        Q_UNUSED(name);
    }
    // No type of the catalogue has a floor for the mux rate.
    const auto floor = static_cast<int>(conformance::Check::MuxRateMinimum);
    // Counts from 0 to AudioSampleRate, so a check added behind that one in the enum is reached
    // only when this bound moves. On failure the message is the number of the check that did not
    // turn up.
    for (int check = 0; check <= static_cast<int>(conformance::Check::AudioSampleRate); ++check) {
        QVERIFY2(check == floor || seen.contains(check), qPrintable(QString::number(check)));
    }
}

void TestLibraryWords::muxerProblemsReadAsTheLibrarySaysThem_data() {
    using muxcommand::MuxerChoice;
    using muxcommand::Problem;
    QTest::addColumn<muxcommand::MuxCommand>("command");
    // Codes are stored as int, so the enum itself needs no meta-type.
    QTest::addColumn<int>("problem");
    auto row = [](const char* name, const muxcommand::MuxCommand& command, Problem problem) {
        QTest::newRow(name) << command << static_cast<int>(problem);
    };
    row("turned off", commandFor(record(MPLEX_OFF, [](MuxerSettings&) {})), Problem::NotMade);
    row("DVD-VR", commandFor(record(MPLEX_DVD_VR, [](MuxerSettings&) {})), Problem::NotMade);
    row("MPEG-1 DVD-VR", commandFor(record(MPLEX_MPEG1_DVD_VR, [](MuxerSettings&) {})),
        Problem::NotMade);
    row("D10", commandFor(record(MPLEX_D10, [](MuxerSettings&) {})), Problem::NotMade);
    row("HD DVD", commandFor(record(MPLEX_HD_DVD, [](MuxerSettings&) {})), Problem::NotMade);
    // The defaults are those of a DVD and only the number is changed afterwards, so the unknown
    // type is the one thing wrong.
    row("no such type", commandFor(record(MPLEX_DVD, [](MuxerSettings& s) { s.mplex_type = 99; })),
        Problem::NotMade);
    // Transport streams can be made, but not by the muxer forced here, so the problem is
    // OtherMuxer and not NotMade.
    row("mplex asked for a transport stream",
        commandFor(record(MPLEX_TS, [](MuxerSettings&) {}), MuxerChoice::Mplex),
        Problem::OtherMuxer);
    // 200,000,000 ms are 200,000 seconds, a little over two days and seven hours.
    row("a delay of days",
        commandFor(record(MPLEX_DVD, [](MuxerSettings& s) { s.audio_delay_ms = -200000000; })),
        Problem::DelayTooLong);
    // One more than the largest number 16 bits can hold, 65535.
    row("packs mplex cannot write",
        commandFor(record(MPLEX_MPEG2, [](MuxerSettings& s) { s.sector_size = 65536; })),
        Problem::MplexSectorSize);
    row("too many packets in a pack",
        commandFor(record(MPLEX_MPEG2, [](MuxerSettings& s) { s.packets_per_pack = 500; })),
        Problem::MplexPacketsPerPack);
    // Asking for pieces meets a different problem for each kind of stream, hence this row and the
    // next. Here ffmpeg has to be forced.
    row("ffmpeg cutting a program stream",
        commandFor(record(MPLEX_MPEG2, [](MuxerSettings& s) { s.max_file_size = 700; }),
                   MuxerChoice::Ffmpeg),
        Problem::FfmpegCutsNoPieces);
    // No choice is passed, because the preferred muxer for a transport stream is ffmpeg already.
    row("ffmpeg cutting a transport stream",
        commandFor(record(MPLEX_TS, [](MuxerSettings& s) { s.max_file_size = 700; })),
        Problem::FfmpegCutsNoStream);
}

void TestLibraryWords::muxerProblemsReadAsTheLibrarySaysThem() {
    QFETCH(muxcommand::MuxCommand, command);
    QFETCH(int, problem);
    QVERIFY(!command.ok);
    // The code is compared before the text: a row that ran into another problem would still have
    // matching texts, and only the code shows it.
    QCOMPARE(static_cast<int>(command.problemCode), problem);
    QCOMPARE(LibraryWords::problem(command), QString::fromStdString(command.problem));
}

// planOutput() looks at the real file system, so the files, the folder, the FIFO and the link must
// exist before the first row is planned. A QVERIFY that fails here leaves out the rows after it.
void TestLibraryWords::refusalsReadAsTheLibrarySaysThem_data() {
    using muxoutput::Reason;
    QTest::addColumn<muxoutput::Refusal>("refusal");
    QTest::addColumn<int>("reason");
    const QDir dir(work.path());
    const std::string input = QFile::encodeName(dir.filePath("film.m2v")).toStdString();
    const std::string settings = QFile::encodeName(dir.filePath("held.txt")).toStdString();
    const std::string fifo = QFile::encodeName(dir.filePath("pipe")).toStdString();
    const std::string loop = QFile::encodeName(dir.filePath("loop")).toStdString();
    writeFile(dir.filePath("film.m2v"), "video");
    // The name does not end like a settings file's, so this one is refused for being the settings
    // in use and not for its name.
    writeFile(dir.filePath("held.txt"), "[MP2M Settings]\n");
    QVERIFY(dir.mkpath("folder"));
    QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
    // A link that points to itself never resolves; the system gives up with an error, which leads
    // to CannotUse.
    QVERIFY(::symlink(loop.c_str(), loop.c_str()) == 0);
    // Hands back only the refusal. Had the plan been accepted, the refusal would not carry the
    // expected reason, and the row would fail on that.
    auto planned = [&](const std::string& output, bool pieces) {
        muxoutput::OutputRequest request;
        request.output = output;
        request.inputs = {input};
        request.settings = settings;
        request.pieces = pieces;
        muxoutput::OutputPlan plan;
        muxoutput::Refusal refusal;
        muxoutput::planOutput(request, plan, refusal);
        return refusal;
    };
    auto row = [](const char* name, const muxoutput::Refusal& refusal, Reason reason) {
        QTest::newRow(name) << refusal << static_cast<int>(reason);
    };
    row("an input", planned(input, false), Reason::IsInput);
    row("the settings", planned(settings, false), Reason::IsSettings);
    // new.cfg is never created, so the name alone must be enough for the refusal.
    row("a settings file by its name",
        planned(QFile::encodeName(dir.filePath("new.cfg")).toStdString(), false),
        Reason::IsSettingsFile);
    row("a folder", planned(QFile::encodeName(dir.filePath("folder")).toStdString(), false),
        Reason::IsDirectory);
    row("a link to itself", planned(loop, false), Reason::CannotUse);
    // The same FIFO is accepted below where no pieces are asked for.
    row("numbered files through a FIFO", planned(fifo, true), Reason::PiecesNeedAFolder);

    // A finished stream for a FIFO that nothing reads.
    muxoutput::OutputRequest request;
    request.output = fifo;
    muxoutput::OutputPlan plan;
    muxoutput::Refusal refusal;
    // Planning succeeds, as the missing reader comes to light only when the stream is put in
    // place.
    QVERIFY(muxoutput::planOutput(request, plan, refusal));
    // Plays the muxer's part: placeOutput() takes the finished stream from the name the plan gave
    // the muxer.
    writeFile(QFile::decodeName(plan.muxerName().c_str()), "stream");
    std::vector<std::string> placed;
    QVERIFY(!muxoutput::placeOutput(plan, placed, false, refusal));
    // Must come after placeOutput(), which fills in the refusal.
    row("a FIFO that nothing reads", refusal, Reason::NoFifoReader);
}

void TestLibraryWords::refusalsReadAsTheLibrarySaysThem() {
    QFETCH(muxoutput::Refusal, refusal);
    QFETCH(int, reason);
    QCOMPARE(static_cast<int>(refusal.reason), reason);
    // Two empty texts would compare equal, so an empty one is ruled out first.
    QVERIFY(!refusal.text.empty());
    QCOMPARE(LibraryWords::refusal(refusal), english(refusal.text));
}

void TestLibraryWords::eachTextIsTranslated_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan);
}

namespace {

// Every text the window words from a library's code, in the order of its codes.
QStringList everyWording() {
    // Repeated texts are kept on purpose of position: each call must give the same number of
    // entries in the same order, or the comparison by index would pair unrelated texts.
    QStringList texts;
    // Starts at 1 and takes WriteFailed for the last reason, so a reason added behind it needs a
    // new bound.
    for (int reason = 1; reason <= static_cast<int>(muxoutput::Reason::WriteFailed); ++reason) {
        muxoutput::Refusal refusal;
        refusal.reason = static_cast<muxoutput::Reason>(reason);
        // Two values are given whatever the reason, enough for wordings that name a second path.
        // The first is the one the translation test looks for.
        refusal.values = {"/tmp/film.mpg", "/tmp/folder"};
        texts << LibraryWords::refusal(refusal);
    }
    for (const int32_t type : {int32_t{MPLEX_OFF}, int32_t{MPLEX_DVD_VR}, int32_t{MPLEX_D10},
                               int32_t{MPLEX_HD_DVD}, int32_t{99}}) {
        texts << LibraryWords::problem(commandFor(record(type, [](MuxerSettings&) {})));
    }
    texts << LibraryWords::problem(
        commandFor(record(MPLEX_TS, [](MuxerSettings&) {}), muxcommand::MuxerChoice::Mplex));
    for (const auto& [name, facts] : brokenStreams()) {
        for (const facts::MultiplexType& row : facts::multiplexTypes) {
            for (const conformance::Finding& finding :
                 conformance::checkFacts(facts, row.type).findings) {
                texts << LibraryWords::finding(finding);
            }
        }
        Q_UNUSED(name);
    }
    return texts;
}

} // namespace

// Names, numbers and codings stay; the words around them are the language's.
void TestLibraryWords::eachTextIsTranslated() {
    QFETCH(QLocale, locale);
    // Must be gathered before the translation goes in, while the C locale of initTestCase() still
    // holds.
    const QStringList inEnglish = everyWording();
    QVERIFY(installProgramTranslation(locale, QString()));
    const QStringList translated = everyWording();
    // Put back before the comparisons, because a failing one returns at once and the next row
    // would then gather its English texts in this language.
    installProgramTranslation(QLocale::c(), QString());
    QCOMPARE(translated.size(), inEnglish.size());
    for (int i = 0; i < translated.size(); ++i) {
        // A text without a translation falls back to its English source, so equality here means a
        // missing entry.
        QVERIFY2(translated[i] != inEnglish[i], qPrintable(translated[i]));
        // Where the English names the file, the translation must too; a lost placeholder shows up
        // here.
        QVERIFY2(!inEnglish[i].contains("/tmp/film.mpg") || translated[i].contains("/tmp/film.mpg"),
                 qPrintable(translated[i]));
    }
}

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestLibraryWords)
#include "tst_library_words.moc"
