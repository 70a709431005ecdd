<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>LibraryWords</name>
    <message>
        <source>cannot use %1 as the output: %2</source>
        <translation>%1 は出力に使えません: %2</translation>
    </message>
    <message>
        <source>%1 is a directory</source>
        <translation>%1 はフォルダーです</translation>
    </message>
    <message>
        <source>the output %1 is also an input</source>
        <translation>出力 %1 は入力の一つでもあります</translation>
    </message>
    <message>
        <source>the output %1 is the settings file</source>
        <translation>出力 %1 は設定ファイルそのものです</translation>
    </message>
    <message>
        <source>%1 is a settings file (by its name or its first line); nothing was multiplexed. Name a stream file, or give --force to write the stream there</source>
        <translation>%1 は設定ファイルです（名前または先頭行による）。多重化は行われていません。ストリームのファイルを指定するか、--force を付けてそこへ書き込んでください</translation>
    </message>
    <message>
        <source>cannot create %1: the folder %2 does not take new files from you</source>
        <translation>%1 を作成できません: フォルダー %2 にはあなたが新しいファイルを置けません</translation>
    </message>
    <message>
        <source>%1 is not writable by you; it stays as it is and nothing was multiplexed</source>
        <translation>%1 にはあなたの書き込み権がありません。ファイルはそのままで、多重化は行われていません</translation>
    </message>
    <message>
        <source>max_file_size cuts the stream into numbered files beside %1, which is not a file in a folder of yours; set max_file_size = 0 to write it whole</source>
        <translation>max_file_size はストリームを %1 の横に番号付きファイルとして分割しますが、それはあなたのフォルダー内のファイルではありません。まとめて書き込むには max_file_size = 0 にしてください</translation>
    </message>
    <message>
        <source>cannot create a private folder in %1 for the stream: %2</source>
        <translation>%1 にストリーム用の専用フォルダーを作成できません: %2</translation>
    </message>
    <message>
        <source>cannot put the finished piece in place as %1: %2</source>
        <translation>完成した分割ファイルを %1 として配置できません: %2</translation>
    </message>
    <message>
        <source>cannot put the finished stream in place as %1: %2</source>
        <translation>完成したストリームを %1 として配置できません: %2</translation>
    </message>
    <message>
        <source>nothing reads from the FIFO %1; start the program that reads it, then multiplex again</source>
        <translation>FIFO %1 を読んでいるものがありません。読み取るプログラムを起動してから、もう一度多重化してください</translation>
    </message>
    <message>
        <source>cannot open %1 for writing: %2</source>
        <translation>%1 を書き込み用に開けません: %2</translation>
    </message>
    <message>
        <source>%1 was replaced by another file while the muxer ran; nothing was written to it</source>
        <translation>多重化の間に %1 が別のファイルに置き換えられました。何も書き込まれていません</translation>
    </message>
    <message>
        <source>writing the stream into %1 failed: %2</source>
        <translation>%1 へのストリームの書き込みに失敗しました: %2</translation>
    </message>
    <message>
        <source>multiplexing is turned off: the streams are meant to stay elementary</source>
        <translation>多重化はオフです: ストリームはエレメンタリーのままにする設定です</translation>
    </message>
    <message>
        <source>DVD-VR streams need real-time data (RDI) packs, which neither mplex nor ffmpeg writes</source>
        <translation>DVD-VR ストリームにはリアルタイムデータ (RDI) パックが必要ですが、mplex も ffmpeg も書き込みません</translation>
    </message>
    <message>
        <source>D10 (SMPTE 356M) is carried in MXF or on IMX tape, not in an MPEG system stream; ffmpeg&apos;s mxf_d10 writes MXF, which the stream-info library cannot read back</source>
        <translation>D10 (SMPTE 356M) は MXF か IMX テープで運ばれ、MPEG システムストリームには入りません。ffmpeg の mxf_d10 は MXF を書きますが、ストリーム情報ライブラリはそれを読み戻せません</translation>
    </message>
    <message>
        <source>HD DVD enhanced video objects need HD DVD navigation packs, which neither mplex nor ffmpeg writes</source>
        <translation>HD DVD の拡張ビデオオブジェクトには HD DVD ナビゲーションパックが必要ですが、mplex も ffmpeg も書き込みません</translation>
    </message>
    <message>
        <source>not a multiplex type of the preset catalogue</source>
        <translation>プリセットカタログにない多重化タイプです</translation>
    </message>
    <message>
        <source>no muxer here makes multiplex type %1: %2</source>
        <translation>多重化タイプ %1 を作れる多重化ソフトがここにはありません: %2</translation>
    </message>
    <message>
        <source>%1 does not make multiplex type %2; %3 does</source>
        <translation>%1 は多重化タイプ %2 を作れません。%3 なら作れます</translation>
    </message>
    <message>
        <source>a delay of %1 ms is more than a day; no muxer offsets a stream so far</source>
        <translation>%1 ms の遅延は 1 日を超えます。そこまでストリームをずらせる多重化ソフトはありません</translation>
    </message>
    <message>
        <source>mplex writes packs of %1 to %2 bytes, not sector_size %3; ffmpeg (--muxer ffmpeg) writes larger packs</source>
        <translation>mplex が書けるパックは %1～%2 バイトで、sector_size %3 は書けません。ffmpeg (--muxer ffmpeg) ならもっと大きなパックを書けます</translation>
    </message>
    <message>
        <source>mplex puts 1 to %1 packets in a pack, not packets_per_pack %2</source>
        <translation>mplex が 1 パックに入れるパケットは 1～%1 個で、packets_per_pack %2 にはできません</translation>
    </message>
    <message>
        <source>max_file_size = %1: ffmpeg cannot cut a stream into numbered files, it only stops at a size, which would end the stream early; mplex (--muxer mplex) cuts it into numbered files, or set max_file_size = 0</source>
        <translation>max_file_size = %1: ffmpeg はストリームを番号付きファイルに分割できず、サイズに達すると止まるだけなので、ストリームが途中で終わってしまいます。mplex (--muxer mplex) なら番号付きファイルに分割できます。または max_file_size = 0 にしてください</translation>
    </message>
    <message>
        <source>max_file_size = %1: ffmpeg cannot cut a stream into numbered files, it only stops at a size, which would end the stream early; set max_file_size = 0 and cut the stream afterwards</source>
        <translation>max_file_size = %1: ffmpeg はストリームを番号付きファイルに分割できず、サイズに達すると止まるだけなので、ストリームが途中で終わってしまいます。max_file_size = 0 にして、後からストリームを分割してください</translation>
    </message>
    <message>
        <source>the file</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>byte 0</source>
        <translation>バイト 0</translation>
    </message>
    <message>
        <source>the first pack, byte 0</source>
        <translation>最初のパック、バイト 0</translation>
    </message>
    <message>
        <source>the first packs, byte 0</source>
        <translation>最初のパック群、バイト 0</translation>
    </message>
    <message>
        <source>the pack at byte %1</source>
        <translation>バイト %1 のパック</translation>
    </message>
    <message>
        <source>the first %1 bytes</source>
        <translation>先頭 %1 バイト</translation>
    </message>
    <message>
        <source>video stream %1, first packet at byte %2</source>
        <translation>ビデオストリーム %1、最初のパケットはバイト %2</translation>
    </message>
    <message>
        <source>video PID %1, first packet at byte %2</source>
        <translation>ビデオ PID %1、最初のパケットはバイト %2</translation>
    </message>
    <message>
        <source>video sub-stream %1 of 0xBD, first packet at byte %2</source>
        <translation>0xBD のビデオサブストリーム %1、最初のパケットはバイト %2</translation>
    </message>
    <message>
        <source>audio stream %1, first packet at byte %2</source>
        <translation>オーディオストリーム %1、最初のパケットはバイト %2</translation>
    </message>
    <message>
        <source>audio PID %1, first packet at byte %2</source>
        <translation>オーディオ PID %1、最初のパケットはバイト %2</translation>
    </message>
    <message>
        <source>audio sub-stream %1 of 0xBD, first packet at byte %2</source>
        <translation>0xBD のオーディオサブストリーム %1、最初のパケットはバイト %2</translation>
    </message>
    <message>
        <source>%1 of %2x%3</source>
        <translation>%1 %2×%3</translation>
    </message>
    <message>
        <source>%1 at %2 frames/s</source>
        <translation>%1 %2 フレーム/秒</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1、レベル %2</translation>
    </message>
    <message>
        <source>%1 at %2 Hz</source>
        <translation>%1 %2 Hz</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 または %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>a file that cannot be read (%1)</source>
        <translation>読めないファイル (%1)</translation>
    </message>
    <message>
        <source>a stream to check</source>
        <translation>検査できるストリーム</translation>
    </message>
    <message>
        <source>a program stream</source>
        <translation>プログラムストリーム</translation>
    </message>
    <message>
        <source>a transport stream</source>
        <translation>トランスポートストリーム</translation>
    </message>
    <message>
        <source>a program stream of packs</source>
        <translation>パックからなるプログラムストリーム</translation>
    </message>
    <message>
        <source>no MPEG system stream</source>
        <translation>MPEG システムストリームではない</translation>
    </message>
    <message>
        <source>ISO/IEC 11172-1 (MPEG-1) pack headers</source>
        <translation>ISO/IEC 11172-1 (MPEG-1) のパックヘッダー</translation>
    </message>
    <message>
        <source>MPEG-2 pack headers</source>
        <translation>MPEG-2 のパックヘッダー</translation>
    </message>
    <message>
        <source>ISO/IEC 13818-1 (MPEG-2) pack headers</source>
        <translation>ISO/IEC 13818-1 (MPEG-2) のパックヘッダー</translation>
    </message>
    <message>
        <source>MPEG-1 pack headers</source>
        <translation>MPEG-1 のパックヘッダー</translation>
    </message>
    <message>
        <source>packs of %1 bytes</source>
        <translation>%1 バイトのパック</translation>
    </message>
    <message>
        <source>a pack that is not %1 bytes long</source>
        <translation>長さが %1 バイトでないパック</translation>
    </message>
    <message>
        <source>a mux rate of %1 bit/s</source>
        <translation>多重化レート %1 bit/s</translation>
    </message>
    <message>
        <source>a mux rate of at most %1 bit/s</source>
        <translation>多重化レート %1 bit/s 以下</translation>
    </message>
    <message>
        <source>a mux rate of at least %1 bit/s</source>
        <translation>多重化レート %1 bit/s 以上</translation>
    </message>
    <message>
        <source>no navigation packs (private stream 2)</source>
        <translation>ナビゲーションパック (プライベートストリーム 2) がない</translation>
    </message>
    <message>
        <source>a navigation pack at the start of each video object unit</source>
        <translation>各ビデオオブジェクトユニットの先頭にナビゲーションパック</translation>
    </message>
    <message>
        <source>%1-byte packets</source>
        <translation>%1 バイトのパケット</translation>
    </message>
    <message>
        <source>%1-byte transport packets</source>
        <translation>%1 バイトのトランスポートパケット</translation>
    </message>
    <message>
        <source>%1-byte source packets (an arrival time stamp and a transport packet)</source>
        <translation>%1 バイトのソースパケット (到着タイムスタンプとトランスポートパケット)</translation>
    </message>
    <message>
        <source>no video stream</source>
        <translation>ビデオストリームがない</translation>
    </message>
    <message>
        <source>a video stream (%1)</source>
        <translation>ビデオストリーム (%1)</translation>
    </message>
    <message>
        <source>any coding</source>
        <translation>符号化方式は問わない</translation>
    </message>
    <message>
        <source>no video or audio stream</source>
        <translation>ビデオもオーディオもストリームがない</translation>
    </message>
    <message>
        <source>at least one elementary stream</source>
        <translation>エレメンタリーストリームが 1 つ以上</translation>
    </message>
    <message>
        <source>pictures of %1</source>
        <translation>画像サイズ %1</translation>
    </message>
    <message>
        <source>a frame rate of %1 frames/s</source>
        <translation>フレームレート %1 フレーム/秒</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>audio sampled at %1</source>
        <translation>サンプリング周波数 %1 のオーディオ</translation>
    </message>
    <message>
        <source>error: %1 (%2); %3: %4</source>
        <translation>エラー: %1 (%2)。%3: %4</translation>
    </message>
    <message>
        <source>warning: %1 (%2); %3: %4</source>
        <translation>警告: %1 (%2)。%3: %4</translation>
    </message>
</context>
<context>
    <name>MuxWindow</name>
    <message>
        <source>automatic rate</source>
        <translation>自動レート</translation>
    </message>
    <message>
        <source>%1 Mbit/s</source>
        <translation>%1 Mbit/s</translation>
    </message>
    <message>
        <source>MPEG Multiplexer</source>
        <translation>MPEG マルチプレクサ</translation>
    </message>
    <message>
        <source>&amp;Streams (add them, or drop them here):</source>
        <translation>ストリーム(&amp;S)(追加するか、ここにドロップ):</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>What it holds</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Fits the format</source>
        <translation>形式との適合</translation>
    </message>
    <message>
        <source>Streams</source>
        <translation>ストリーム</translation>
    </message>
    <message>
        <source>The elementary video and audio streams to multiplex, with what recognition finds in each</source>
        <translation>多重化するビデオとオーディオのエレメンタリーストリームと、それぞれの認識結果</translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation>追加(&amp;A)…</translation>
    </message>
    <message>
        <source>Add elementary video or audio streams</source>
        <translation>ビデオまたはオーディオのエレメンタリーストリームを追加</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>形式(&amp;F):</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>S&amp;ettings…</source>
        <translation>設定(&amp;E)…</translation>
    </message>
    <message>
        <source>Edit every setting of the format in the multiplexer dialog</source>
        <translation>マルチプレクサのダイアログで形式のすべての設定を編集</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Take the settings from a settings file, or from an MPEG file to match</source>
        <translation>設定ファイル、または手本となる MPEG ファイルから設定を読み込む</translation>
    </message>
    <message>
        <source>Sa&amp;ve…</source>
        <translation>保存(&amp;V)…</translation>
    </message>
    <message>
        <source>Save the settings to a settings file</source>
        <translation>設定を設定ファイルに保存</translation>
    </message>
    <message>
        <source>Settings summary</source>
        <translation>設定の概要</translation>
    </message>
    <message>
        <source>Output &amp;file:</source>
        <translation>出力ファイル(&amp;F):</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>出力ファイル</translation>
    </message>
    <message>
        <source>where the multiplexed stream is written</source>
        <translation>多重化したストリームの書き込み先</translation>
    </message>
    <message>
        <source>&amp;Choose…</source>
        <translation>選択(&amp;C)…</translation>
    </message>
    <message>
        <source>Choose the output file</source>
        <translation>出力ファイルを選択</translation>
    </message>
    <message>
        <source>&amp;Mux</source>
        <translation>多重化(&amp;M)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Stop the muxer; nothing is written</source>
        <translation>マルチプレクサを停止します。何も書き込まれません</translation>
    </message>
    <message>
        <source>Share of the streams multiplexed</source>
        <translation>多重化済みの割合</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>残り時間</translation>
    </message>
    <message>
        <source>Muxer &amp;messages:</source>
        <translation>マルチプレクサのメッセージ(&amp;M):</translation>
    </message>
    <message>
        <source>Muxer messages</source>
        <translation>マルチプレクサのメッセージ</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>フォルダを開く(&amp;F)</translation>
    </message>
    <message>
        <source>Show the folder of the written stream</source>
        <translation>書き込んだストリームのフォルダを表示</translation>
    </message>
    <message>
        <source>no muxer here makes this format</source>
        <translation>この形式を作れるマルチプレクサがありません</translation>
    </message>
    <message>
        <source>with %1</source>
        <translation>%1 を使用</translation>
    </message>
    <message>
        <source>%1-byte packs</source>
        <translation>%1 バイトのパック</translation>
    </message>
    <message>
        <source>delays: video %1 ms, audio %2 ms</source>
        <translation>遅延: ビデオ %1 ms、オーディオ %2 ms</translation>
    </message>
    <message>
        <source>variable rate</source>
        <translation>可変レート</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>%1 から</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>%1 could not be read as settings: not a settings file, or an MPEG file in which no stream is recognised</source>
        <translation>%1 を設定として読み込めません: 設定ファイルではないか、ストリームを認識できない MPEG ファイルです</translation>
    </message>
    <message>
        <source>Settings taken from %1</source>
        <translation>%1 から設定を読み込みました</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1</source>
        <translation>設定を %1 に保存できません</translation>
    </message>
    <message>
        <source>Settings saved to %1</source>
        <translation>設定を %1 に保存しました</translation>
    </message>
    <message>
        <source>MPEG streams (*.m1v *.m2v *.mpv *.h264 *.264 *.mp2 *.mpa *.mp3 *.ac3 *.mpg *.ts)</source>
        <translation>MPEG ストリーム (*.m1v *.m2v *.mpv *.h264 *.264 *.mp2 *.mpa *.mp3 *.ac3 *.mpg *.ts)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Add streams</source>
        <translation>ストリームを追加</translation>
    </message>
    <message>
        <source>Settings files (%1)</source>
        <translation>設定ファイル (%1)</translation>
    </message>
    <message>
        <source>MPEG files to match (%1)</source>
        <translation>手本にする MPEG ファイル (%1)</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>設定を保存</translation>
    </message>
    <message>
        <source>Settings files (*.cfg *.ini)</source>
        <translation>設定ファイル (*.cfg *.ini)</translation>
    </message>
    <message>
        <source>%1 streams (*%2)</source>
        <translation>%1 ストリーム (*%2)</translation>
    </message>
    <message>
        <source>Add the video and audio streams to multiplex first.</source>
        <translation>先に多重化するビデオとオーディオのストリームを追加してください。</translation>
    </message>
    <message>
        <source>Choose the output file first.</source>
        <translation>先に出力ファイルを選択してください。</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>エラー: %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>警告: %1</translation>
    </message>
    <message>
        <source>The muxer library refuses these settings (see the messages); nothing was multiplexed. Settings… shows what to change.</source>
        <translation>マルチプレクサライブラリがこの設定を拒否しました(メッセージを参照)。何も多重化されていません。変更点は「設定…」で確認できます。</translation>
    </message>
    <message>
        <source>starting…</source>
        <translation>開始中…</translation>
    </message>
    <message>
        <source>Multiplexing with %1…</source>
        <translation>%1 で多重化中…</translation>
    </message>
    <message>
        <source>stopping…</source>
        <translation>停止中…</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>残り %1</translation>
    </message>
    <message>
        <source>Cancelled: the muxer was stopped and nothing was written.</source>
        <translation>キャンセルしました: マルチプレクサを停止し、何も書き込んでいません。</translation>
    </message>
    <message>
        <source>%1 is not installed; it comes with the package %2.</source>
        <translation>%1 がインストールされていません。パッケージ %2 に含まれています。</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 を起動できません: %2</translation>
    </message>
    <message>
        <source>%1 failed with exit code %2 (see the messages); nothing was written.</source>
        <translation>%1 が終了コード %2 で失敗しました(メッセージを参照)。何も書き込んでいません。</translation>
    </message>
    <message>
        <source>%1 ended without writing a stream; nothing was written.</source>
        <translation>%1 はストリームを書かずに終了しました。何も書き込んでいません。</translation>
    </message>
    <message>
        <source>%1 written. Conformance check passed: a %2 stream (%3).</source>
        <translation>%1 を書き込みました。適合性検査に合格: %2 ストリーム(%3)。</translation>
    </message>
    <message>
        <source>%1 was not written: the conformance check found
• %2
%3</source>
        <translation>%1 は書き込まれませんでした: 適合性検査で次の問題が見つかりました
• %2
%3</translation>
    </message>
    <message>
        <source>The rejected stream was removed.</source>
        <translation>不合格のストリームは削除しました。</translation>
    </message>
    <message>
        <source>The rejected stream is kept as %1.</source>
        <translation>不合格のストリームは %1 として残してあります。</translation>
    </message>
    <message>
        <source>%1 written; the conformance check has no rules for %2.</source>
        <translation>%1 を書き込みました。%2 には適合性検査の規則がありません。</translation>
    </message>
    <message>
        <source>%1 written. Conformance check passed, with warnings:
• %2</source>
        <translation>%1 を書き込みました。適合性検査に合格(警告あり):
• %2</translation>
    </message>
    <message>
        <source>%1: %2; nothing was multiplexed.</source>
        <translation>%1: %2。何も多重化していません。</translation>
    </message>
    <message>
        <source>Reading files</source>
        <translation>ファイルを読み込み中</translation>
    </message>
    <message>
        <source>Streams and settings are read beside the window, which stays usable</source>
        <translation>ストリームと設定はウィンドウとは別に読み込まれ、その間もウィンドウは使えます</translation>
    </message>
    <message>
        <source>recognising…</source>
        <translation>認識中…</translation>
    </message>
    <message>
        <source>Recognising streams: %1 to go…</source>
        <translation>ストリームを認識中: 残り %1…</translation>
    </message>
    <message>
        <source>Reading the settings…</source>
        <translation>設定を読み込み中…</translation>
    </message>
    <message>
        <source>Waits until the streams and settings are read</source>
        <translation>ストリームと設定の読み込みが終わるまで待ちます</translation>
    </message>
    <message>
        <source>The streams and settings are still being read; multiplex once that is done.</source>
        <translation>ストリームと設定をまだ読み込み中です。終わってから多重化してください。</translation>
    </message>
    <message>
        <source>Checking the finished stream…</source>
        <translation>完成したストリームを検査中…</translation>
    </message>
    <message>
        <source>Waits until the finished stream is checked</source>
        <translation>完成したストリームの検査が終わるまで待ちます</translation>
    </message>
    <message>
        <source>Cancelled: the check was stopped and nothing was written.</source>
        <translation>キャンセルしました: 検査を停止し、何も書き込んでいません。</translation>
    </message>
    <message>
        <source>Checking %1 against the rules of %2…</source>
        <translation>%1 を %2 の規則で検査中…</translation>
    </message>
</context>
<context>
    <name>StreamWords</name>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 takes %2 video, not %3</source>
        <translation>%1 は %2 ビデオを扱います(%3 ではありません)</translation>
    </message>
    <message>
        <source>%1 pictures are %2, not %3×%4</source>
        <translation>%1 の画像サイズは %2 です(%3×%4 ではありません)</translation>
    </message>
    <message>
        <source>%1 takes %2 audio, not %3</source>
        <translation>%1 は %2 オーディオを扱います(%3 ではありません)</translation>
    </message>
    <message>
        <source>%1 audio is sampled at %2 kHz, not %3 kHz</source>
        <translation>%1 のオーディオは %2 kHz です(%3 kHz ではありません)</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>読み込めません</translation>
    </message>
    <message>
        <source>not recognised as MPEG video, audio or a multiplex</source>
        <translation>MPEG ビデオ、オーディオ、多重化ストリームのいずれとしても認識できません</translation>
    </message>
    <message>
        <source>video</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>%1 video</source>
        <translation>%1 ビデオ</translation>
    </message>
    <message>
        <source>%1 frames/s</source>
        <translation>%1 フレーム/秒</translation>
    </message>
    <message>
        <source>audio</source>
        <translation>オーディオ</translation>
    </message>
    <message>
        <source>%1 audio</source>
        <translation>%1 オーディオ</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>%1 multiplex</source>
        <translation>%1 多重化ストリーム</translation>
    </message>
    <message>
        <source>%1 video %2×%3</source>
        <translation>%1 ビデオ %2×%3</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>ファイルを読み込めません</translation>
    </message>
    <message>
        <source>no muxer takes a stream that is not MPEG video or audio</source>
        <translation>MPEG ビデオでもオーディオでもないストリームはどのマルチプレクサも扱えません</translation>
    </message>
    <message>
        <source>already a multiplex: open it as the settings source instead, or add its elementary streams</source>
        <translation>すでに多重化されています。設定の読み込み元として開くか、そのエレメンタリーストリームを追加してください</translation>
    </message>
    <message>
        <source>multiplex type %1</source>
        <translation>多重化タイプ %1</translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>約 %1</translation>
    </message>
    <message>
        <source>MPEG layer II</source>
        <translation>MPEG レイヤー II</translation>
    </message>
    <message>
        <source>MPEG layer I or III</source>
        <translation>MPEG レイヤー I または III</translation>
    </message>
    <message>
        <source>%1 runs at %2 frames/s, not %3</source>
        <translation>%1 は %2 フレーム/秒です(%3 ではありません)</translation>
    </message>
    <message>
        <source>an unknown coding</source>
        <translation>不明な符号化</translation>
    </message>
    <message>
        <source>raw H.264 with B-frames carries no presentation times a transport stream can take: have the encoder write MP4 or Matroska and add that, or encode without B-frames</source>
        <translation>B フレームを含む生の H.264 にはトランスポートストリームが扱える表示時刻がありません。エンコーダで MP4 か Matroska に書き出して追加するか、B フレームなしでエンコードしてください</translation>
    </message>
</context>
</TS>
