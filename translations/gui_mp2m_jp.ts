<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>BasicPage</name>
    <message>
        <source>&amp;General Options</source>
        <translation>一般オプション(&amp;G)</translation>
    </message>
    <message>
        <source>Dela&amp;y Options</source>
        <translation>遅延オプション(&amp;Y)</translation>
    </message>
    <message>
        <source>Pac&amp;k Options</source>
        <translation>パックオプション(&amp;K)</translation>
    </message>
    <message>
        <source>Video &amp;Options</source>
        <translation>ビデオオプション(&amp;O)</translation>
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
        <source>Sec&amp;tor Delay (ms):</source>
        <translation>セクター遅延 (ms)(&amp;T):</translation>
    </message>
    <message>
        <source>Vid&amp;eo Delay (ms):</source>
        <translation>ビデオ遅延 (ms)(&amp;E):</translation>
    </message>
    <message>
        <source>A&amp;udio Delay (ms):</source>
        <translation>オーディオ遅延 (ms)(&amp;U):</translation>
    </message>
</context>
<context>
    <name>IGeneralOptionPage</name>
    <message>
        <source>General Option Page</source>
        <translation>一般オプションページ</translation>
    </message>
    <message>
        <source>&amp;VBR muxing</source>
        <translation>VBR 多重化(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Align Sequence Headers</source>
        <translation>シーケンスヘッダーを揃える(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Write Program End Code</source>
        <translation>プログラム終了コードを書き込む(&amp;W)</translation>
    </message>
    <message>
        <source>Pa&amp;d VCD Audio</source>
        <translation>VCD オーディオをパディングする(&amp;D)</translation>
    </message>
    <message>
        <source>Add SV&amp;CD scan offsets</source>
        <translation>SVCD スキャンオフセットを追加する(&amp;C)</translation>
    </message>
</context>
<context>
    <name>IMPEG2MuxerDlg</name>
    <message>
        <source>Orvelle MPEG-1/2 Multiplexer Dialog</source>
        <translation>Orvelle MPEG-1/2 マルチプレクサー ダイアログ</translation>
    </message>
    <message>
        <source>&amp;Preset:</source>
        <translation>プリセット(&amp;P):</translation>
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
        <source>Sector Si&amp;ze (bytes):</source>
        <translation>セクターサイズ (バイト)(&amp;Z):</translation>
    </message>
    <message>
        <source>Packets pe&amp;r pack:</source>
        <translation>パックあたりのパケット数(&amp;R):</translation>
    </message>
    <message>
        <source>&amp;Mux rate (kbps):</source>
        <translation>多重化レート (kbps)(&amp;M):</translation>
    </message>
    <message>
        <source>E&amp;xtra packets (per sec):</source>
        <translation>追加パケット (毎秒)(&amp;X):</translation>
    </message>
</context>
<context>
    <name>IVideoOptionPage</name>
    <message>
        <source>Video Options Page</source>
        <translation>ビデオオプションページ</translation>
    </message>
    <message>
        <source>T&amp;imestamps:</source>
        <translation>タイムスタンプ(&amp;I):</translation>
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
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>kind of message, then the message</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Restore the preset's default settings</source>
        <translation>プリセットの既定の設定に戻す</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>設定を読み込む</translation>
    </message>
    <message>
        <source>Load settings from a file</source>
        <translation>ファイルから設定を読み込む</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>設定を保存</translation>
    </message>
    <message>
        <source>Save the settings to a file</source>
        <translation>設定をファイルに保存</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Check the settings and keep them</source>
        <translation>設定を確認して適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Close without keeping the changes</source>
        <translation>変更を破棄して閉じる</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>警告:</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>エラー:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>情報:</translation>
    </message>
    <message>
        <source>Only settings files (%1) and MPEG files (%2) can be loaded.</source>
        <translation>読み込めるのは設定ファイル (%1) と MPEG ファイル (%2) だけです。</translation>
    </message>
    <message>
        <source>The file is not an MPEG stream whose kind could be recognised.</source>
        <translation>このファイルは種類を認識できる MPEG ストリームではありません。</translation>
    </message>
    <message>
        <source>The settings could not be loaded from
%1</source>
        <translation>設定を読み込めませんでした:
%1</translation>
    </message>
</context>
<context>
    <name>ToolBox</name>
    <message>
        <source>Show or hide %1</source>
        <translation>%1 の表示/非表示を切り替える</translation>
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
