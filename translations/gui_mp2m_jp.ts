<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>BasicPage</name>
    <message>
        <source>General Options</source>
        <translation>一般オプション</translation>
    </message>
    <message>
        <source>Delay Options</source>
        <translation>遅延オプション</translation>
    </message>
    <message>
        <source>Pack Options</source>
        <translation>パックオプション</translation>
    </message>
    <message>
        <source>Video Options</source>
        <translation>ビデオオプション</translation>
    </message>
</context>
<context>
    <name>IBasicPage</name>
    <message>
        <source>Basic Page</source>
        <translation>基本ページ</translation>
    </message>
</context>
<context>
    <name>IDelayOptionPage</name>
    <message>
        <source>Delay Options Page</source>
        <translation>遅延オプションページ</translation>
    </message>
    <message>
        <source>Sector Delay (ms):</source>
        <translation>セクター遅延 (ms):</translation>
    </message>
    <message>
        <source>Video Delay (ms):</source>
        <translation>ビデオ遅延 (ms):</translation>
    </message>
    <message>
        <source>Audio Delay (ms):</source>
        <translation>オーディオ遅延 (ms):</translation>
    </message>
</context>
<context>
    <name>IGeneralOptionPage</name>
    <message>
        <source>General Option Page</source>
        <translation>一般オプションページ</translation>
    </message>
    <message>
        <source>VBR muxing</source>
        <translation>VBR 多重化</translation>
    </message>
    <message>
        <source>Align Sequence Headers</source>
        <translation>シーケンスヘッダーを揃える</translation>
    </message>
    <message>
        <source>Write Program End Code</source>
        <translation>プログラム終了コードを書き込む</translation>
    </message>
    <message>
        <source>Pad VCD Audio</source>
        <translation>VCD オーディオをパディングする</translation>
    </message>
    <message>
        <source>Add SVCD scan offsets</source>
        <translation>SVCD スキャンオフセットを追加する</translation>
    </message>
</context>
<context>
    <name>IMPEG2MuxerDlg</name>
    <message>
        <source>Orvelle MPEG-1/2 Multiplexer Dialog</source>
        <translation>Orvelle MPEG-1/2 マルチプレクサー ダイアログ</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>プリセット:</translation>
    </message>
    <message>
        <source>Click this button to load/restore the default settings for selected preset.</source>
        <translation>選択したプリセットの既定の設定を読み込む (復元する) には、このボタンをクリックします。</translation>
    </message>
    <message>
        <source>Alt+L</source>
        <translation>Alt+L</translation>
    </message>
    <message>
        <source>Alt+S</source>
        <translation>Alt+S</translation>
    </message>
    <message>
        <source>Info Window</source>
        <translation>情報ウィンドウ</translation>
    </message>
    <message>
        <source>Basic Settings</source>
        <translation>基本設定</translation>
    </message>
</context>
<context>
    <name>IPackOptionPage</name>
    <message>
        <source>Pack Options Page</source>
        <translation>パックオプションページ</translation>
    </message>
    <message>
        <source>Sector Size (bytes):</source>
        <translation>セクターサイズ (バイト):</translation>
    </message>
    <message>
        <source>Packets per pack:</source>
        <translation>パックあたりのパケット数:</translation>
    </message>
    <message>
        <source>Mux rate (kbps):</source>
        <translation>多重化レート (kbps):</translation>
    </message>
    <message>
        <source>Extra packets (per sec):</source>
        <translation>追加パケット (毎秒):</translation>
    </message>
</context>
<context>
    <name>IVideoOptionPage</name>
    <message>
        <source>Video Options Page</source>
        <translation>ビデオオプションページ</translation>
    </message>
    <message>
        <source>Timestamps:</source>
        <translation>タイムスタンプ:</translation>
    </message>
</context>
<context>
    <name>MPEG2MuxerDlg</name>
    <message>
        <source>Config Files (%1);;MPEG Files (%2)</source>
        <translation>設定ファイル (%1);;MPEG ファイル (%2)</translation>
    </message>
    <message>
        <source>Load Config File...</source>
        <translation>設定ファイルを開く...</translation>
    </message>
    <message>
        <source>Save Config File...</source>
        <translation>設定ファイルを保存...</translation>
    </message>
    <message>
        <source>Config Files (%1)</source>
        <translation>設定ファイル (%1)</translation>
    </message>
    <message>
        <source>Orvelle MPEG-1/2 Multiplexer</source>
        <translation>Orvelle MPEG-1/2 マルチプレクサー</translation>
    </message>
    <message>
        <source>File already exists.
Do you want to overwrite it?</source>
        <translation>ファイルは既に存在します。
上書きしますか?</translation>
    </message>
    <message>
        <source>The settings could not be saved to
%1</source>
        <translation>設定を次の場所に保存できませんでした:
%1</translation>
    </message>
    <message>
        <source>No such file or folder.</source>
        <translation>ファイルまたはフォルダーがありません。</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>通常のファイルではありません。</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>The file is larger than 64 MiB.</source>
        <translation>ファイルが 64 MiB を超えています。</translation>
    </message>
    <message>
        <source>Read error.</source>
        <translation>読み取りエラーです。</translation>
    </message>
    <message>
        <source>Write error (disk full or input/output error).</source>
        <translation>書き込みエラーです（ディスクの空き不足または入出力エラー）。</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>メモリが不足しています。</translation>
    </message>
    <message>
        <source>The file could not be read whole.</source>
        <translation>ファイルを最後まで読み込めませんでした。</translation>
    </message>
    <message>
        <source>The file name must end in .cfg or .ini.</source>
        <translation>ファイル名の末尾は .cfg または .ini にしてください。</translation>
    </message>
    <message>
        <source>Orvelle MPEG-1/2 Multiplexer Dialog</source>
        <translation>Orvelle MPEG-1/2 マルチプレクサー ダイアログ</translation>
    </message>
    <message>
        <source>Basic Settings</source>
        <translation>基本設定</translation>
    </message>
    <message>
        <source>AVC HD</source>
        <translation>AVC HD</translation>
    </message>
    <message>
        <source>MPEG-1</source>
        <translation>MPEG-1</translation>
    </message>
    <message>
        <source>MPEG-1 VideoCD</source>
        <translation>MPEG-1 VideoCD</translation>
    </message>
    <message>
        <source>MPEG-1 DVD</source>
        <translation>MPEG-1 DVD</translation>
    </message>
    <message>
        <source>MPEG-1 DVD-VR</source>
        <translation>MPEG-1 DVD-VR</translation>
    </message>
    <message>
        <source>MPEG-2</source>
        <translation>MPEG-2</translation>
    </message>
    <message>
        <source>MPEG-2 SuperVCD</source>
        <translation>MPEG-2 SuperVCD</translation>
    </message>
    <message>
        <source>MPEG-2 DVD</source>
        <translation>MPEG-2 DVD</translation>
    </message>
    <message>
        <source>MPEG-2 DVD-VR</source>
        <translation>MPEG-2 DVD-VR</translation>
    </message>
    <message>
        <source>MPEG-2 DVB</source>
        <translation>MPEG-2 DVB</translation>
    </message>
    <message>
        <source>MPEG-2 MICROMV</source>
        <translation>MPEG-2 MICROMV</translation>
    </message>
    <message>
        <source>MPEG-2 DVHS</source>
        <translation>MPEG-2 DVHS</translation>
    </message>
    <message>
        <source>MPEG-2 ATSC</source>
        <translation>MPEG-2 ATSC</translation>
    </message>
    <message>
        <source>MPEG-2 ATSC high</source>
        <translation>MPEG-2 ATSC ハイ</translation>
    </message>
    <message>
        <source>MPEG-2 HDV HD1</source>
        <translation>MPEG-2 HDV HD1</translation>
    </message>
    <message>
        <source>MPEG-2 HDV HD2</source>
        <translation>MPEG-2 HDV HD2</translation>
    </message>
    <message>
        <source>MPEG-2 D10</source>
        <translation>MPEG-2 D10</translation>
    </message>
    <message>
        <source>MPEG-2 CableLabs</source>
        <translation>MPEG-2 CableLabs</translation>
    </message>
    <message>
        <source>MPEG-2 HD DVD</source>
        <translation>MPEG-2 HD DVD</translation>
    </message>
    <message>
        <source>MPEG-2 Blu-ray Disc</source>
        <translation>MPEG-2 Blu-ray Disc</translation>
    </message>
    <message>
        <source>Transport Stream</source>
        <translation>トランスポートストリーム</translation>
    </message>
    <message>
        <source>Turned OFF</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>VideoOptionPage</name>
    <message>
        <source>All frames</source>
        <translation>全フレーム</translation>
    </message>
    <message>
        <source>Only I and P</source>
        <translation>I と P のみ</translation>
    </message>
    <message>
        <source>Only I</source>
        <translation>I のみ</translation>
    </message>
</context>
</TS>
