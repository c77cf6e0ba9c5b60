<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>BookMarkRegisterWidget</name>
    <message>
        <source>Add Bookmark</source>
        <translation>ブックマーク追加</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Bookmark 1</source>
        <translation>ブックマーク 1</translation>
    </message>
</context>
<context>
    <name>BookMarkSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
</context>
<context>
    <name>CDlgUpgradeFirmware</name>
    <message>
        <source>Firmware upgrade message</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Support Upgrade</source>
        <translation>更新失敗 : 非対応</translation>
    </message>
    <message>
        <source>Upgrade Fail : Invalid Version</source>
        <translation>更新失敗 : 無効なバージョン</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Enough Space</source>
        <translation>更新失敗 : 容量不足</translation>
    </message>
    <message>
        <source>Upgrade Fail : Disconnect</source>
        <translation>更新失敗 : 切断</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Select Firmware file</source>
        <translation>ファームウェアファイルの選択</translation>
    </message>
    <message>
        <source>img files (*.img);; imgAll files (*.*)</source>
        <translation>img ファイル (*.img);; すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Upgrade Success</source>
        <translation>更新成功</translation>
    </message>
</context>
<context>
    <name>CEventSearchPage</name>
    <message>
        <source>Alarm</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>モーション</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>映像消失</translation>
    </message>
    <message>
        <source>Pin-Interrest</source>
        <translation>注目ポイント</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>パニック</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>ライン検知</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>エリア検知</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>不在</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>うろつき</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>いたずら</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>人物検知</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>侵入</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>全イベント</translation>
    </message>
    <message>
        <source>All Ch</source>
        <translation>全チャンネル</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>お待ちください。</translation>
    </message>
    <message>
        <source>Event_</source>
        <translation>Event_</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>CSV出力</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>The device did not answer the event search.</source>
        <translation>デバイスがイベント検索に応答しませんでした。</translation>
    </message>
    <message>
        <source>The device did not answer the request for this page of events.</source>
        <translation>デバイスがこのイベントページの要求に応答しませんでした。</translation>
    </message>
    <message>
        <source>The device did not answer for every page of events: no file was written.</source>
        <translation>デバイスがすべてのイベントページに応答しませんでした。ファイルは書き込まれていません。</translation>
    </message>
</context>
<context>
    <name>CSearchPage</name>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>Book Mark</source>
        <translation>ブックマーク</translation>
    </message>
    <message>
        <source>POS Event</source>
        <translation>POSイベント</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>End</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>前のページ</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>次のページ</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>VA Event</source>
        <translation>VAイベント</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>The recorded range of the device is not known yet: tick Start and End to search a period of your own.</source>
        <translation>デバイスの録画範囲はまだ不明です。開始と終了にチェックを入れて、検索する期間を指定してください。</translation>
    </message>
</context>
<context>
    <name>ClipExportSetupDlg</name>
    <message>
        <source>Backup Export</source>
        <translation>バックアップ出力</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>開始時刻</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>終了時刻</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>ストリーム</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>高画質</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>低画質</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>ビューア</translation>
    </message>
    <message>
        <source>Video File</source>
        <translation>動画ファイル</translation>
    </message>
    <message>
        <source>Enable Hash</source>
        <translation>ハッシュを有効化</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>File Size:</source>
        <translation>ファイルサイズ:</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>問い合わせ中...</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
</context>
<context>
    <name>CsvFile</name>
    <message>
        <source>The file could not be saved:
%1
%2</source>
        <translation>ファイルを保存できませんでした:
%1
%2</translation>
    </message>
    <message>
        <source>No picture format has that extension.</source>
        <translation>その拡張子の画像形式はありません。</translation>
    </message>
</context>
<context>
    <name>DEVICE_INFO</name>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
</context>
<context>
    <name>DecoderChannelAssignDlg</name>
    <message>
        <source>Ch %1</source>
        <translation>Ch %1</translation>
    </message>
    <message>
        <source>Channel Assign</source>
        <translation>チャンネル割り当て</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DeviceLog</name>
    <message>
        <source>DEVICE CONNECT</source>
        <translation>デバイス接続</translation>
    </message>
    <message>
        <source>DEVICE CONNECT FAILED</source>
        <translation>デバイス接続失敗</translation>
    </message>
    <message>
        <source>DEVICE DISCONNECT</source>
        <translation>デバイス切断</translation>
    </message>
    <message>
        <source>DEVICE LOGIN</source>
        <translation>デバイスログイン</translation>
    </message>
    <message>
        <source>DEVICE LOGIN FAILED</source>
        <translation>デバイスログイン失敗</translation>
    </message>
    <message>
        <source>DEVICE EXPORT SUCCESS</source>
        <translation>デバイス出力成功</translation>
    </message>
    <message>
        <source>DEVICE EXPORT FAILED</source>
        <translation>デバイス出力失敗</translation>
    </message>
    <message>
        <source>DEVICE PLAYBACK CONTROL</source>
        <translation>デバイス再生制御</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD START</source>
        <translation>デバイス緊急録画開始</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD STOP</source>
        <translation>デバイス緊急録画停止</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE START</source>
        <translation>デバイスファームウェア更新開始</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE SUCCESS</source>
        <translation>デバイスファームウェア更新成功</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE REFUSED</source>
        <translation>デバイスファームウェア更新拒否</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE FAILED</source>
        <translation>デバイスファームウェア更新失敗</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE STOP</source>
        <translation>デバイスファームウェア更新停止</translation>
    </message>
</context>
<context>
    <name>DockEventTableView</name>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>モーション</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>映像消失</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>アラーム %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>トリガー %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>HDDエラー</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VAモーション</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>ライン検知</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>エリア検知</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>不在</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>うろつき</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>いたずら</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>人物検知</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>侵入</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Type : %1&lt;br&gt;Name : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;TIME : %5</source>
        <translation>種類 : %1&lt;br&gt;名前 : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;時刻 : %5</translation>
    </message>
</context>
<context>
    <name>EventSearchPopupDlg</name>
    <message>
        <source>EventSearch</source>
        <translation>イベント検索</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>EventTypeSelectorWidget</name>
    <message>
        <source>All Event</source>
        <translation>全イベント</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>モーション</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>映像消失</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>起動時</translation>
    </message>
    <message>
        <source>Manual Trigger</source>
        <translation>手動トリガー</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>ネットワーク切断</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VAモーション</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>VA追跡</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>VA横断</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>VA置き去り</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>VA持ち去り</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>VA進入</translation>
    </message>
    <message>
        <source>VA Face</source>
        <translation>VA 顔</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>VAゾーン</translation>
    </message>
    <message>
        <source>VA Mine</source>
        <translation>VA 地雷</translation>
    </message>
    <message>
        <source>VA Scene Change</source>
        <translation>VA シーン変化</translation>
    </message>
    <message>
        <source>VA UnFocus</source>
        <translation>VA ピンぼけ</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>VAアラーム</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>妨害</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>VAライン</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>VAエリア</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>VAカラー</translation>
    </message>
    <message>
        <source>Radioactivity</source>
        <translation>放射線</translation>
    </message>
    <message>
        <source>VA Count</source>
        <translation>VA カウント</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>VA退出</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>VA消失</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>VA不在</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>音声認識</translation>
    </message>
</context>
<context>
    <name>ExportStatusDlg</name>
    <message>
        <source>Backup Export Status</source>
        <translation>バックアップ出力の状態</translation>
    </message>
    <message>
        <source>Reset Status</source>
        <translation>状態をリセット</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>LPRSetupDlg</name>
    <message>
        <source>LPR Setup</source>
        <translation>LPR設定</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Server IP</source>
        <translation>サーバーIP</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>サーバーポート</translation>
    </message>
    <message>
        <source>Use LPR</source>
        <translation>LPRを使用</translation>
    </message>
    <message>
        <source>Failed to save the settings</source>
        <translation>設定を保存できませんでした</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>LPRサーバーに接続できませんでした</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>データを読み込めませんでした</translation>
    </message>
</context>
<context>
    <name>LPRSetupTblView</name>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>LPR DEVICE</source>
        <translation>LPRデバイス</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>デバイス</translation>
    </message>
</context>
<context>
    <name>LPRSidePanel</name>
    <message>
        <source>Start Time</source>
        <translation>開始時刻</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>終了時刻</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>ゲート</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>LPRサーバーに接続できませんでした</translation>
    </message>
    <message>
        <source>The LPR server did not answer</source>
        <translation>LPRサーバーが応答しませんでした</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>データを読み込めませんでした</translation>
    </message>
</context>
<context>
    <name>LPRSidePanelHDR</name>
    <message>
        <source>LPR Setup</source>
        <translation>LPR設定</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
</context>
<context>
    <name>LiveSnapshot</name>
    <message>
        <source>%1 Files (*.%2);;%3 Files (*.%4);;All Files (*)</source>
        <translation>%1 ファイル (*.%2);;%3 ファイル (*.%4);;すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>MapBottomControl</name>
    <message>
        <source>Show/Hide Side Menu</source>
        <translation>サイドメニューの表示/非表示</translation>
    </message>
    <message>
        <source>View / Edit Mode Change</source>
        <translation>表示/編集モード切替</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>グループ色を表示</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>デバイス名を表示</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
</context>
<context>
    <name>MapCommander</name>
    <message>
        <source>The item could not be saved.</source>
        <translation>項目を保存できませんでした。</translation>
    </message>
    <message>
        <source>The item could not be deleted.</source>
        <translation>項目を削除できませんでした。</translation>
    </message>
</context>
<context>
    <name>MapGraphicsView</name>
    <message>
        <source>Map</source>
        <translation>マップ</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>Delete Item(s)</source>
        <translation>項目を削除</translation>
    </message>
    <message>
        <source>Set Group</source>
        <translation>グループを設定</translation>
    </message>
    <message>
        <source>Remove Group(s)</source>
        <translation>グループを解除</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>クイックビュー</translation>
    </message>
    <message>
        <source>Multi View</source>
        <translation>マルチビュー</translation>
    </message>
    <message>
        <source>Close Map</source>
        <translation>マップを閉じる</translation>
    </message>
    <message>
        <source>Close Full Screen</source>
        <translation>全画面を終了</translation>
    </message>
    <message>
        <source>Go To Link Map</source>
        <translation>リンク先マップへ</translation>
    </message>
    <message>
        <source>SnapShot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>グループ色を表示</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>デバイス名を表示</translation>
    </message>
    <message>
        <source>Show Side Menu</source>
        <translation>サイドメニューを表示</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Mode Change</source>
        <translation>モード切替</translation>
    </message>
    <message>
        <source>Go To Edit Mode</source>
        <translation>編集モードへ</translation>
    </message>
    <message>
        <source>Go To View Mode</source>
        <translation>表示モードへ</translation>
    </message>
    <message>
        <source>The item group could not be saved.</source>
        <translation>項目グループを保存できませんでした。</translation>
    </message>
    <message>
        <source>The map items could not be saved.</source>
        <translation>マップ項目を保存できませんでした。</translation>
    </message>
    <message>
        <source>You are not allowed to view this camera.</source>
        <translation>このカメラを表示する権限がありません。</translation>
    </message>
</context>
<context>
    <name>MapGraphicsViewZoomWidget</name>
    <message>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
</context>
<context>
    <name>MapItemGroupColors</name>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>灰色</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
</context>
<context>
    <name>MapSidePanel</name>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>プロパティ</translation>
    </message>
</context>
<context>
    <name>MapWidgetTitle</name>
    <message>
        <source>Edit Mode</source>
        <translation>編集モード</translation>
    </message>
    <message>
        <source>Edit On/Off</source>
        <translation>編集オン/オフ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>PlayBackCtrlWidget</name>
    <message>
        <source>Continuous</source>
        <translation>連続</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>モーション</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>映像消失</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>パニック</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>左へスクロール</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>右へスクロール</translation>
    </message>
</context>
<context>
    <name>PosEventSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>A keyword cannot hold &quot;,&quot; or &quot;=&quot;.</source>
        <translation>キーワードに &quot;,&quot; と &quot;=&quot; は使えません。</translation>
    </message>
</context>
<context>
    <name>PropertiesDockWidget</name>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Model : </source>
        <translation>モデル : </translation>
    </message>
    <message>
        <source>IP : </source>
        <translation>IP : </translation>
    </message>
    <message>
        <source>MAC : </source>
        <translation>MAC : </translation>
    </message>
    <message>
        <source>Device Name : </source>
        <translation>デバイス名 : </translation>
    </message>
    <message>
        <source>Device Group : </source>
        <translation>デバイスグループ : </translation>
    </message>
    <message>
        <source>Group Select</source>
        <translation>グループ選択</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>グループ色</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>デバイス名</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>文字色</translation>
    </message>
    <message>
        <source>Text Area Color</source>
        <translation>文字背景色</translation>
    </message>
    <message>
        <source>Device Icon</source>
        <translation>デバイスアイコン</translation>
    </message>
    <message>
        <source>Device Color</source>
        <translation>デバイス色</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>イベント時間 (秒)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Please enter a valid value: %1</source>
        <translation>有効な値を入力してください: %1</translation>
    </message>
    <message>
        <source>The map item could not be saved.</source>
        <translation>マップ項目を保存できませんでした。</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>マップ</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>ボックス</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Bullet</source>
        <translation>バレット</translation>
    </message>
    <message>
        <source>Dome</source>
        <translation>ドーム</translation>
    </message>
    <message>
        <source>Fisheye</source>
        <translation>魚眼</translation>
    </message>
</context>
<context>
    <name>PxEventTableItemModel</name>
    <message>
        <source>Motion</source>
        <translation>モーション</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>映像消失</translation>
    </message>
    <message>
        <source>Networkloss</source>
        <translation>ネットワーク切断</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>アラーム %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>トリガー %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>HDDエラー</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VAモーション</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>ライン検知</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>エリア検知</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>不在</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>うろつき</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>いたずら</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>人物検知</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>侵入</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>炎検知</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
</context>
<context>
    <name>QAddDeviceDlg</name>
    <message>
        <source>Add device</source>
        <translation>デバイス追加</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Please enter your Login ID and Password.</source>
        <translation>ログインIDとパスワードを入力してください。</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>接続に失敗しました。</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>ユーザーIDまたはパスワードが正しくありません。</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>このモデルには対応していません。</translation>
    </message>
    <message>
        <source>Internal Error.</source>
        <translation>内部エラー。</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>ユーザーIDまたはパスワードが正しくありません</translation>
    </message>
</context>
<context>
    <name>QAddGroupDlg</name>
    <message>
        <source>Add Group</source>
        <translation>グループ追加</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>グループ変更</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Selected device list</source>
        <translation>選択したデバイス</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the group</source>
        <translation>グループに追加するデバイスを選択してください</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Root Group</source>
        <translation>ルートグループ</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>パネルの最大チャンネル数を超えました</translation>
    </message>
    <message>
        <source>Please enter the group name.</source>
        <translation>グループ名を入力してください。</translation>
    </message>
</context>
<context>
    <name>QAddUserDlg</name>
    <message>
        <source>Add User</source>
        <translation>ユーザー追加</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Device Group</source>
        <translation>デバイスグループ</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>権限</translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation>ユーザー変更</translation>
    </message>
</context>
<context>
    <name>QAddUserGroupDlg</name>
    <message>
        <source>Add User Group</source>
        <translation>ユーザーグループ追加</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>権限</translation>
    </message>
    <message>
        <source>Modify User Group</source>
        <translation>ユーザーグループ変更</translation>
    </message>
</context>
<context>
    <name>QAssignIpDlg</name>
    <message>
        <source>Assign IP Address</source>
        <translation>IPアドレス割り当て</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>デバイス情報</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Run at startup from multiple ip change ip address while sequentially increasing the change.subnet, Gateway will be changes to the information entered.</source>
        <translation>複数のデバイスでは、開始アドレスから順に増やしてIPアドレスを割り当てます。サブネットとゲートウェイは入力した値になります。</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IPアドレス</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>サブネット</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>ゲートウェイ</translation>
    </message>
</context>
<context>
    <name>QAuthListModel</name>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Real-time video surveillance</source>
        <translation>リアルタイム映像監視</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>PTZ control function</source>
        <translation>PTZ制御機能</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>Audio In / Out Control</source>
        <translation>音声入出力の制御</translation>
    </message>
    <message>
        <source>Emergency Recording</source>
        <translation>緊急録画</translation>
    </message>
    <message>
        <source>Using Emergency Recording</source>
        <translation>緊急録画の使用</translation>
    </message>
    <message>
        <source>Snap Shot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Using the snapshot feature</source>
        <translation>スナップショット機能の使用</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Using the playback functions</source>
        <translation>再生機能の使用</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>バックアップ</translation>
    </message>
    <message>
        <source>Using video backup feature</source>
        <translation>映像バックアップ機能の使用</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Using status view</source>
        <translation>状態表示の使用</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Using log view</source>
        <translation>ログ表示の使用</translation>
    </message>
    <message>
        <source>Log Backup</source>
        <translation>ログバックアップ</translation>
    </message>
    <message>
        <source>Using log backup</source>
        <translation>ログバックアップの使用</translation>
    </message>
</context>
<context>
    <name>QBackupWidgetDlg</name>
    <message>
        <source>Device, User, Backup all the settings associated with the event.</source>
        <translation>デバイス、ユーザー、イベントに関するすべての設定をバックアップします。</translation>
    </message>
    <message>
        <source>All previous settings registered will be deleted.</source>
        <translation>これまでに登録した設定はすべて削除されます。</translation>
    </message>
    <message>
        <source>Device, User, Backup all settings associated with the event.</source>
        <translation>デバイス、ユーザー、イベントに関するすべての設定をバックアップします。</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>The last Save could not be stored. Save again before exporting.</source>
        <translation>前回の保存を記録できませんでした。エクスポートの前にもう一度保存してください。</translation>
    </message>
    <message>
        <source>Export Setup Infomation</source>
        <translation>設定情報のエクスポート</translation>
    </message>
    <message>
        <source>Backup file(*.db3)</source>
        <translation>バックアップファイル(*.db3)</translation>
    </message>
    <message>
        <source>Import Setup Infomation</source>
        <translation>設定情報のインポート</translation>
    </message>
    <message>
        <source>Import failure.</source>
        <translation>インポートに失敗しました。</translation>
    </message>
    <message>
        <source>Please restart a program.</source>
        <translation>プログラムを再起動してください。</translation>
    </message>
</context>
<context>
    <name>QCmnHeaderView</name>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>VER</source>
        <translation>VER</translation>
    </message>
    <message>
        <source>STATUS</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>FUNCTION</source>
        <translation>機能</translation>
    </message>
    <message>
        <source>DESCRIBED</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
</context>
<context>
    <name>QColorEventNotiMessageBox</name>
    <message>
        <source>Do not pop up for 10 minutes</source>
        <translation>10分間表示しない</translation>
    </message>
</context>
<context>
    <name>QColorMessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>QCommonTblHeaderView</name>
    <message>
        <source>NAME</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>進行状況</translation>
    </message>
    <message>
        <source>VIEW</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>LPR SEARCH</source>
        <translation>ナンバー検索</translation>
    </message>
</context>
<context>
    <name>QCommonTblListModel</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
</context>
<context>
    <name>QDeviceDlg</name>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
</context>
<context>
    <name>QDeviceListModel</name>
    <message>
        <source>Registered</source>
        <translation>登録済み</translation>
    </message>
    <message>
        <source>Not Registered</source>
        <translation>未登録</translation>
    </message>
</context>
<context>
    <name>QDeviceRegisterGroupDlg</name>
    <message>
        <source>Check device(s) %1 / %2</source>
        <translation>デバイス確認 %1 / %2</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>アカウント変更</translation>
    </message>
    <message>
        <source>Change Account %1 / %2</source>
        <translation>アカウント変更 %1 / %2</translation>
    </message>
    <message>
        <source>These devices refused the account and keep their own:</source>
        <translation>次のデバイスはアカウントを拒否し、元のアカウントのままです:</translation>
    </message>
    <message>
        <source>These devices ask for their password without encryption, so it was not sent and the account was not checked. It is kept for them all the same; turn on SSL to have it checked:</source>
        <translation>次のデバイスは暗号化なしでパスワードを求めるため、パスワードは送信されず、アカウントは確認されていません。アカウントはそのまま設定されます。確認するには SSL を有効にしてください:</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>デバイスのリセット %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>デバイスの再起動 %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>デバイスの初期化 %1 / %2</translation>
    </message>
    <message>
        <source>You can not update it at once some kind of model</source>
        <translation>異なるモデルを一度に更新することはできません</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>グループ追加</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>グループ変更</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>グループ削除</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>デバイス検索</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>デバイス追加</translation>
    </message>
    <message>
        <source>Device Modify</source>
        <translation>デバイス変更</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>All Group</source>
        <translation>全グループ</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected group(s)?</source>
        <translation>選択したグループを削除しますか?</translation>
    </message>
    <message>
        <source>Are you sure to delete the selected devices.</source>
        <translation>選択したデバイスを削除しますか?</translation>
    </message>
    <message>
        <source>A device with the same address and port is already registered.</source>
        <translation>同じアドレスとポートのデバイスがすでに登録されています。</translation>
    </message>
    <message>
        <source>The same stream (address, port and path) is already registered.</source>
        <translation>同じストリーム（アドレス、ポート、パス）がすでに登録されています。</translation>
    </message>
    <message>
        <source>A device with the same zero-configuration address and port is already registered.</source>
        <translation>同じゼロコンフィグアドレスとポートのデバイスがすでに登録されています。</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; has changed. The connection was refused.</source>
        <translation>デバイス &quot;%1&quot; の証明書が変わりました。接続を拒否しました。</translation>
    </message>
    <message>
        <source>The device &quot;%1&quot; shows a certificate that no known authority signed.
SHA-256 fingerprint:
%2
Trust this certificate for this device?</source>
        <translation>デバイス &quot;%1&quot; の証明書は既知の認証局の署名がありません。
SHA-256 フィンガープリント:
%2
このデバイスでこの証明書を信頼しますか?</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; could not be kept: %2</source>
        <translation>デバイス &quot;%1&quot; の証明書を保存できませんでした: %2</translation>
    </message>
    <message>
        <source>%1 Files (*.%1);;All Files (*)</source>
        <translation>%1 ファイル (*.%1);;すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>QDeviceTblView</name>
    <message>
        <source>Add Device</source>
        <translation>デバイス追加</translation>
    </message>
    <message>
        <source>Assign New IP</source>
        <translation>新しいIPを割り当て</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>メンテナンス</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>初期化</translation>
    </message>
</context>
<context>
    <name>QDeviceTreeView</name>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>Mac</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>コーデック</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>録画</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>全画面を終了</translation>
    </message>
</context>
<context>
    <name>QDiscoveryDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>お待ちください。</translation>
    </message>
    <message>
        <source>The request could not be sent to these devices:</source>
        <translation>次のデバイスに要求を送れませんでした:</translation>
    </message>
    <message>
        <source>There are not enough addresses from %1 on for %2 devices.</source>
        <translation>%1 以降に %2 台分のアドレスがありません。</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>デバイスのリセット %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>デバイスの再起動 %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>デバイスの初期化 %1 / %2</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>デバイス追加</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>IP Device</source>
        <translation>IPデバイス</translation>
    </message>
    <message>
        <source>Onvif Device</source>
        <translation>ONVIFデバイス</translation>
    </message>
    <message>
        <source>IP Device v2</source>
        <translation>IPデバイス v2</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>デバイス検索</translation>
    </message>
    <message>
        <source>items found.</source>
        <translation>件見つかりました。</translation>
    </message>
</context>
<context>
    <name>QEventDlg</name>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
</context>
<context>
    <name>QEventRegisterDlg</name>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>イベント追加</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>スケジュール</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>These deleted devices were removed from the event policies that named them:
%1</source>
        <translation>削除された次のデバイスを、それを指定していたイベントポリシーから取り除きました:
%1</translation>
    </message>
</context>
<context>
    <name>QEventTblDelegate</name>
    <message>
        <source>Unknown (%1)</source>
        <translation>不明 (%1)</translation>
    </message>
</context>
<context>
    <name>QEventTblHeaderView</name>
    <message>
        <source>EVENT IN</source>
        <translation>イベント入力</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>イベント出力</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>対象</translation>
    </message>
</context>
<context>
    <name>QEventTblView</name>
    <message>
        <source>%1 NVR(s), %2 Camera(s)</source>
        <translation>NVR %1台、カメラ %2台</translation>
    </message>
    <message>
        <source>%1 NVR(s)</source>
        <translation>NVR %1台</translation>
    </message>
    <message>
        <source>%1 Camera(s)</source>
        <translation>カメラ %1台</translation>
    </message>
    <message>
        <source>%1 - Preset %2</source>
        <translation>%1 - プリセット %2</translation>
    </message>
    <message>
        <source>%1 - Monitor %2</source>
        <translation>%1 - モニター %2</translation>
    </message>
    <message>
        <source>%1 - Live %2</source>
        <translation>%1 - ライブ %2</translation>
    </message>
    <message>
        <source>%1 - Trigger %2</source>
        <translation>%1 - トリガー %2</translation>
    </message>
</context>
<context>
    <name>QEventTypeTblView</name>
    <message>
        <source>NAME</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>全イベント</translation>
    </message>
</context>
<context>
    <name>QFwUpgradeDlg</name>
    <message>
        <source>F/W Upgrade</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>These devices are being upgraded already and were left as they are:</source>
        <translation>次のデバイスはすでに更新中のため、そのままにしました:</translation>
    </message>
    <message>
        <source>Firmware upgrades are still running. Stop them and close?</source>
        <translation>ファームウェア更新がまだ実行中です。中止して閉じますか?</translation>
    </message>
</context>
<context>
    <name>QGlobalConfig</name>
    <message>
        <source>The configuration database %1 cannot be used: %2.</source>
        <translation>設定データベース %1 を使用できません: %2。</translation>
    </message>
</context>
<context>
    <name>QGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>グループ一覧</translation>
    </message>
</context>
<context>
    <name>QLoginQuestionDlg</name>
    <message>
        <source>Onvif Discovery</source>
        <translation>ONVIF検出</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Please enter your Login ID</source>
        <translation>ログインIDを入力してください</translation>
    </message>
</context>
<context>
    <name>QManualRegisterDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>お待ちください。</translation>
    </message>
    <message>
        <source>Successfully Connected</source>
        <translation>接続に成功しました</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>接続に失敗しました。</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>ユーザーIDまたはパスワードが正しくありません。</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>このモデルには対応していません。</translation>
    </message>
    <message>
        <source>Zovero</source>
        <translation>Zovero</translation>
    </message>
    <message>
        <source>The login failed.(unknown error)</source>
        <translation>ログインに失敗しました。(不明なエラー)</translation>
    </message>
    <message>
        <source>The device asks for the password without encryption, so it was not sent and the login was not checked. Turn on SSL to check it.</source>
        <translation>デバイスが暗号化なしでパスワードを求めるため、パスワードは送信されず、ログインは確認されていません。確認するには SSL を有効にしてください。</translation>
    </message>
    <message>
        <source>Please enter Device name.</source>
        <translation>デバイス名を入力してください。</translation>
    </message>
    <message>
        <source>Please enter Zovero User ID.</source>
        <translation>ZoveroユーザーIDを入力してください。</translation>
    </message>
    <message>
        <source>Please enter P2P Peer ID.</source>
        <translation>P2PピアIDを入力してください。</translation>
    </message>
    <message>
        <source>Please enter IP address name.</source>
        <translation>IPアドレスを入力してください。</translation>
    </message>
    <message>
        <source>Please enter the address</source>
        <translation>アドレスを入力してください</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>接続に失敗しました。</translation>
    </message>
    <message>
        <source>Successfully Loaded</source>
        <translation>読み込みに成功しました</translation>
    </message>
    <message>
        <source>Failed to obtain device information. Please check the connection information.</source>
        <translation>デバイス情報を取得できませんでした。接続情報を確認してください。</translation>
    </message>
    <message>
        <source>Different input port and the device port. Do you want to change?</source>
        <translation>入力したポートとデバイスのポートが異なります。変更しますか?</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>デバイス種類</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation>HTTPポート</translation>
    </message>
    <message>
        <source>Https Port</source>
        <translation>HTTPSポート</translation>
    </message>
    <message>
        <source>Video Port</source>
        <translation>映像ポート</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>プロトコル</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>高画質ストリーム</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>低画質ストリーム</translation>
    </message>
    <message>
        <source>Onvif Service URI</source>
        <translation>ONVIFサービスURI</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Use Zovero</source>
        <translation>Zoveroを使用</translation>
    </message>
    <message>
        <source>Zovero User ID</source>
        <translation>ZoveroユーザーID</translation>
    </message>
    <message>
        <source>Search Port</source>
        <translation>検索ポート</translation>
    </message>
    <message>
        <source>Callback Port</source>
        <translation>コールバックポート</translation>
    </message>
    <message>
        <source>High Stream URI</source>
        <translation>高画質ストリームURI</translation>
    </message>
    <message>
        <source>Low Stream URI</source>
        <translation>低画質ストリームURI</translation>
    </message>
    <message>
        <source>Recorder</source>
        <translation>レコーダー</translation>
    </message>
    <message>
        <source>IP Camera</source>
        <translation>IPカメラ</translation>
    </message>
    <message>
        <source>Onvif Camera</source>
        <translation>ONVIFカメラ</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>Recorder Type A</source>
        <translation>レコーダー タイプA</translation>
    </message>
    <message>
        <source>NVR Camera</source>
        <translation>NVRカメラ</translation>
    </message>
    <message>
        <source>Recorder Type B</source>
        <translation>レコーダー タイプB</translation>
    </message>
    <message>
        <source>Recorder Type C</source>
        <translation>レコーダー タイプC</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>接続テスト</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Add device</source>
        <translation>デバイス追加</translation>
    </message>
    <message>
        <source>Modify device</source>
        <translation>デバイス変更</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation>接続方式</translation>
    </message>
    <message>
        <source>SSL</source>
        <translation>SSL</translation>
    </message>
    <message>
        <source>Not Use</source>
        <translation>使用しない</translation>
    </message>
    <message>
        <source>P2P</source>
        <translation>P2P</translation>
    </message>
    <message>
        <source>Zovero ID</source>
        <translation>Zovero ID</translation>
    </message>
    <message>
        <source>PEER ID</source>
        <translation>ピアID</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Completed</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Rename Favorite</source>
        <translation>お気に入り名を変更</translation>
    </message>
    <message>
        <source>Modify Favorite</source>
        <translation>お気に入り変更</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>インスタント再生</translation>
    </message>
    <message>
        <source>Ptz</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>画像回転</translation>
    </message>
    <message>
        <source>Close Sequence Mode</source>
        <translation>シーケンスモードを終了</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>デジタルズーム</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>緊急録画</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>ズームイン</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>ズームアウト</translation>
    </message>
    <message>
        <source>Iris Close</source>
        <translation>アイリスを閉じる</translation>
    </message>
    <message>
        <source>Iris Open</source>
        <translation>アイリスを開く</translation>
    </message>
    <message>
        <source>Focus Near</source>
        <translation>フォーカス近</translation>
    </message>
    <message>
        <source>Focus Far</source>
        <translation>フォーカス遠</translation>
    </message>
    <message>
        <source>Smart Focus</source>
        <translation>スマートフォーカス</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>オートフォーカス</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Fast Backward Play</source>
        <translation>高速逆再生</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>コマ戻し</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>再生/一時停止</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>コマ送り</translation>
    </message>
    <message>
        <source>Fast Forward Play</source>
        <translation>高速再生</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>時刻へ移動</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>The map image file cannot be found.</source>
        <translation>マップ画像ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>The map image file is larger than 64 MiB.</source>
        <translation>マップ画像ファイルが64 MiBを超えています。</translation>
    </message>
    <message>
        <source>The map image file cannot be read.</source>
        <translation>マップ画像ファイルを読み込めません。</translation>
    </message>
    <message>
        <source>The map image file is not a picture the map can show.</source>
        <translation>マップ画像ファイルはマップで表示できる画像ではありません。</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>モーション</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>映像消失</translation>
    </message>
    <message>
        <source>Pin-Interest</source>
        <translation>注目ポイント</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>パニック</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>ライン検知</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>エリア検知</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>不在</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>うろつき</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>いたずら</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>人物検知</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>侵入</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Popup</source>
        <translation>ポップアップ</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>イベントスポット</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>NotificationPopUp</source>
        <translation>通知ポップアップ</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>映像</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>音声認識</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>起動時</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>ネットワーク切断</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VAモーション</translation>
    </message>
    <message>
        <source>VA LineCount</source>
        <translation>VAラインカウント</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>VA退出</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>VA消失</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>VA不在</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>VA追跡</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>VA横断</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>VA置き去り</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>VA持ち去り</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>VA進入</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>VAアラーム</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>VAゾーン</translation>
    </message>
    <message>
        <source>VA Rule</source>
        <translation>VAルール</translation>
    </message>
    <message>
        <source>VA Scnchg</source>
        <translation>VAシーン変化</translation>
    </message>
    <message>
        <source>VA Unfoc</source>
        <translation>VAピンぼけ</translation>
    </message>
    <message>
        <source>VA Tampering</source>
        <translation>VAいたずら</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>VAライン</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>VAエリア</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>VAカラー</translation>
    </message>
    <message>
        <source>Unknown Event</source>
        <translation>不明なイベント</translation>
    </message>
    <message>
        <source>Caustion: %1</source>
        <translation>注意: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>警告: %1</translation>
    </message>
    <message>
        <source>Normal: %1</source>
        <translation>正常: %1</translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation>ログ: %1</translation>
    </message>
    <message>
        <source>Alarm1(Camera)</source>
        <translation>アラーム1 (カメラ)</translation>
    </message>
    <message>
        <source>Alarm2(Camera)</source>
        <translation>アラーム2 (カメラ)</translation>
    </message>
    <message>
        <source>VA Field</source>
        <translation>VAエリア</translation>
    </message>
    <message>
        <source>Audio Detection</source>
        <translation>音声検知</translation>
    </message>
    <message>
        <source>VA Intrusion</source>
        <translation>VA侵入</translation>
    </message>
    <message>
        <source>VA Loitering</source>
        <translation>VA うろつき</translation>
    </message>
    <message>
        <source>VA Human Detect</source>
        <translation>VA 人物検知</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>VideoLoss</source>
        <translation>映像消失</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>炎検知</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>HDDエラー</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>妨害</translation>
    </message>
    <message>
        <source>Alarm3(Camera)</source>
        <translation>アラーム3 (カメラ)</translation>
    </message>
    <message>
        <source>Alarm4(Camera)</source>
        <translation>アラーム4 (カメラ)</translation>
    </message>
    <message>
        <source>Alarm(Recorder)</source>
        <translation>アラーム (レコーダー)</translation>
    </message>
    <message>
        <source>Message Popup</source>
        <translation>メッセージ表示</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>ワイパー</translation>
    </message>
    <message>
        <source>Washer</source>
        <translation>ウォッシャー</translation>
    </message>
</context>
<context>
    <name>QPXTDateTimePickWidget</name>
    <message>
        <source>DST</source>
        <translation>夏時間</translation>
    </message>
</context>
<context>
    <name>QSearchTblView</name>
    <message>
        <source>TIME</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>BILL</source>
        <translation>レシート</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>No</translation>
    </message>
    <message>
        <source>PRESET NAME</source>
        <translation>プリセット名</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>TOUR NAME</source>
        <translation>ツアー名</translation>
    </message>
    <message>
        <source>DURATION(S)</source>
        <translation>時間(秒)</translation>
    </message>
    <message>
        <source>DATE TIME</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>イベント出力</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>対象</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>全画面を終了</translation>
    </message>
</context>
<context>
    <name>QSetupDeviceTreeListModel</name>
    <message>
        <source>- Monitor #%1</source>
        <translation>- モニター #%1</translation>
    </message>
    <message>
        <source>- CH #%1</source>
        <translation>- CH #%1</translation>
    </message>
    <message>
        <source>Ch #%1 - Strm #%2</source>
        <translation>CH #%1 - ストリーム #%2</translation>
    </message>
    <message>
        <source>Stream%1</source>
        <translation>ストリーム%1</translation>
    </message>
</context>
<context>
    <name>QStandardItemModel</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>QTreeView</name>
    <message>
        <source>MODEL</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>VER</source>
        <translation>VER</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Modify Device</source>
        <translation>機器の変更</translation>
    </message>
    <message>
        <source>Delete Device</source>
        <translation>機器の削除</translation>
    </message>
    <message>
        <source>Check Device</source>
        <translation>機器の確認</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>メンテナンス</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>アカウント変更</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>クイックビュー</translation>
    </message>
    <message>
        <source>F/W Upgrade</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>デバイスのWebページを開く</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>初期化</translation>
    </message>
</context>
<context>
    <name>QUpgradeTblView</name>
    <message>
        <source>NAME</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>進行状況</translation>
    </message>
</context>
<context>
    <name>QUserAuthorityDlg</name>
    <message>
        <source>you have to choice one of &quot;live&quot; or &quot;playback&quot; or &quot;status&quot;.</source>
        <translation>「ライブ」「再生」「状態」のいずれかを選んでください。</translation>
    </message>
</context>
<context>
    <name>QUserDeviceDlg</name>
    <message>
        <source>Selected device list</source>
        <translation>選択したデバイス</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the User</source>
        <translation>ユーザーに追加するデバイスを選択してください</translation>
    </message>
</context>
<context>
    <name>QUserDeviceGroupDlg</name>
    <message>
        <source>Selected device group list</source>
        <translation>選択したデバイスグループ</translation>
    </message>
    <message>
        <source>Please select the device group you want to add to the User</source>
        <translation>ユーザーに追加するデバイスグループを選択してください</translation>
    </message>
</context>
<context>
    <name>QUserDlg</name>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
</context>
<context>
    <name>QUserEditDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>QUserFavoriteDlg</name>
    <message>
        <source>Selected favorite list</source>
        <translation>選択したお気に入り</translation>
    </message>
    <message>
        <source>Please select the Favorite you want to add to the User</source>
        <translation>ユーザーに追加するお気に入りを選択してください</translation>
    </message>
</context>
<context>
    <name>QUserGroupNameDlg</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理者</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>Empty name field.</source>
        <translation>名前が空です。</translation>
    </message>
    <message>
        <source>The user group name is already in use.</source>
        <translation>このユーザーグループ名はすでに使われています。</translation>
    </message>
</context>
<context>
    <name>QUserGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>グループ一覧</translation>
    </message>
</context>
<context>
    <name>QUserNameDlg</name>
    <message>
        <source>Empty name field.</source>
        <translation>名前が空です。</translation>
    </message>
    <message>
        <source>Empty login id field.</source>
        <translation>ログインIDが空です。</translation>
    </message>
    <message>
        <source>The user ID is already in use.</source>
        <translation>このユーザーIDはすでに使われています。</translation>
    </message>
    <message>
        <source> Empty password &amp; confirm field.</source>
        <translation> パスワードと確認が空です。</translation>
    </message>
    <message>
        <source> The password confirmation does not match.</source>
        <translation> 確認用パスワードが一致しません。</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>The password could not be stored.</source>
        <translation>パスワードを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>QUserPickPage</name>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
</context>
<context>
    <name>QUserRegisterDlg</name>
    <message>
        <source>Add User</source>
        <translation>ユーザー追加</translation>
    </message>
    <message>
        <source>User Modify</source>
        <translation>ユーザー変更</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected user group(s)?</source>
        <translation>選択したユーザーグループを削除しますか?</translation>
    </message>
    <message>
        <source>The selected user group can not be deleted. (Including the current login user information)</source>
        <translation>選択したユーザーグループは削除できません。(ログイン中のユーザーを含みます)</translation>
    </message>
    <message>
        <source>You can not delete a selected group(Administrator).</source>
        <translation>選択したグループ(管理者)は削除できません。</translation>
    </message>
    <message>
        <source>Choose the user you want to edit.</source>
        <translation>編集するユーザーを選んでください。</translation>
    </message>
    <message>
        <source>This user is not included in the user group.</source>
        <translation>このユーザーはどのユーザーグループにも属していません。</translation>
    </message>
    <message>
        <source>These users could not be saved; check that no other user has their user ID:
%1</source>
        <translation>次のユーザーを保存できませんでした。ほかのユーザーが同じユーザーIDを使っていないか確認してください:
%1</translation>
    </message>
</context>
<context>
    <name>QuickViewDlg</name>
    <message>
        <source>Quick View</source>
        <translation>クイックビュー</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>高画質ストリーム</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>低画質ストリーム</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::AboutDlg</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DecoderPanel</name>
    <message>
        <source>Layout Setting</source>
        <translation>レイアウト設定</translation>
    </message>
    <message>
        <source>Audio Output</source>
        <translation>音声出力</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>アラーム出力</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>ファイル読み込み</translation>
    </message>
    <message>
        <source>The file name is longer than the decoder can take.</source>
        <translation>ファイル名がデコーダーの受け付ける長さを超えています。</translation>
    </message>
    <message>
        <source>%1 did not accept the file.</source>
        <translation>%1 はファイルを受け付けませんでした。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Are you sure you want to channel assign?</source>
        <translation>チャンネルを割り当てますか?</translation>
    </message>
    <message>
        <source>%1 did not accept the channel assignment.</source>
        <translation>%1 はチャンネル割り当てを受け付けませんでした。</translation>
    </message>
    <message>
        <source>The address of %1 is not an IPv4 address the decoder can use.</source>
        <translation>%1 のアドレスはデコーダーで使える IPv4 アドレスではありません。</translation>
    </message>
    <message>
        <source>The login of %1 is longer than the decoder can take.</source>
        <translation>%1 のログイン情報がデコーダーの上限を超えています。</translation>
    </message>
    <message>
        <source>A stream address of %1 is longer than the decoder can take.</source>
        <translation>%1 のストリームアドレスがデコーダーの上限を超えています。</translation>
    </message>
    <message>
        <source>%1 Channel</source>
        <translation>チャンネル %1</translation>
    </message>
    <message>
        <source>Alarm Out %1</source>
        <translation>アラーム出力 %1</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DispPanel</name>
    <message>
        <source>Merge</source>
        <translation>結合</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>結合解除</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>レイアウト保存</translation>
    </message>
    <message>
        <source>Cancel Layout</source>
        <translation>レイアウト取消</translation>
    </message>
    <message>
        <source>The layout could not be saved.</source>
        <translation>レイアウトを保存できませんでした。</translation>
    </message>
    <message>
        <source>You are using %1 Layout currently. Are you sure that you want to delete the selected layout?</source>
        <translation>現在 %1 レイアウトを使用中です。選択したレイアウトを削除しますか?</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected layout?</source>
        <translation>選択したレイアウトを削除しますか?</translation>
    </message>
    <message>
        <source>The layout could not be deleted.</source>
        <translation>レイアウトを削除できませんでした。</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::EventPanel</name>
    <message>
        <source>Snap List</source>
        <translation>スナップ一覧</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全画面</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LPRPanel</name>
    <message>
        <source>No connected device.</source>
        <translation>接続中のデバイスがありません。</translation>
    </message>
    <message>
        <source>The data does not exist</source>
        <translation>データがありません</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LivePanel</name>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>パノラマ</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2パノラマ</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>メイン + 3画面</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4画面</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>パノラマ + 2画面</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>メイン + 8画面</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>魚眼フィルター</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>天井</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>壁</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>緊急録画</translation>
    </message>
    <message>
        <source>VCA Overlay</source>
        <translation>VCAオーバーレイ</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>ルール</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>オブジェクト</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>インスタント再生</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1分</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2分</translation>
    </message>
    <message>
        <source>3 Minutes</source>
        <translation>3分</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5分</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10分</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30分</translation>
    </message>
    <message>
        <source>60 Minutes</source>
        <translation>60分</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ制御</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>プリセット保存</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>プリセットへ移動</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>ツアー開始</translation>
    </message>
    <message>
        <source>Close PTZ Control</source>
        <translation>PTZ制御を閉じる</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>時刻へ移動</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Close Instant Playback</source>
        <translation>インスタント再生を閉じる</translation>
    </message>
    <message>
        <source>Are you sure you want to stop recording?</source>
        <translation>録画を停止しますか?</translation>
    </message>
    <message>
        <source>%1 Preset</source>
        <translation>プリセット %1</translation>
    </message>
    <message>
        <source>%1 Tour</source>
        <translation>ツアー %1</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LogPanel</name>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>All System Log</source>
        <translation>全システムログ</translation>
    </message>
    <message>
        <source>All Device Log</source>
        <translation>全デバイスログ</translation>
    </message>
    <message>
        <source>All User Log</source>
        <translation>全ユーザーログ</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>End</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>CSV出力</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Invalid search time </source>
        <translation>検索時間が無効です </translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>csvファイル (*.csv)</translation>
    </message>
    <message>
        <source>The log could not be read.</source>
        <translation>ログを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Screen of the last session</source>
        <translation>前回のセッションの画面</translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>device log</comment>
        <translation>接続</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>device log</comment>
        <translation>切断</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MainPanel</name>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>ユーザーIDまたはパスワードが正しくありません</translation>
    </message>
    <message>
        <source>Program UnLock</source>
        <translation>プログラムのロック解除</translation>
    </message>
    <message>
        <source>Program Lock</source>
        <translation>プログラムのロック</translation>
    </message>
    <message>
        <source>Are you sure you want to last session restore?</source>
        <translation>前回のセッションを復元しますか?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>お待ちください。</translation>
    </message>
    <message>
        <source>These changes could not be stored:</source>
        <translation>次の変更を保存できませんでした:</translation>
    </message>
    <message>
        <source>The changes are still being applied.</source>
        <translation>変更はまだ適用中です。</translation>
    </message>
    <message>
        <source>the configuration database could not be written (%1)</source>
        <translation>設定データベースに書き込めませんでした (%1)</translation>
    </message>
    <message>
        <source>the changes could not be committed (%1)</source>
        <translation>変更を確定できませんでした (%1)</translation>
    </message>
    <message>
        <source>Nothing of these changes was stored; the configuration is as it was.</source>
        <translation>これらの変更は何も保存されていません。設定は元のままです。</translation>
    </message>
    <message>
        <source>%1 could not be added</source>
        <translation>%1 を追加できませんでした</translation>
    </message>
    <message>
        <source>%1 has no recorder</source>
        <translation>%1 にレコーダーがありません</translation>
    </message>
    <message>
        <source>%1 could not be stored</source>
        <translation>%1 を保存できませんでした</translation>
    </message>
    <message>
        <source>%1 could not be removed</source>
        <translation>%1 を削除できませんでした</translation>
    </message>
    <message>
        <source>a map item of %1 could not be removed</source>
        <translation>%1 のマップ項目を削除できませんでした</translation>
    </message>
    <message>
        <source>group %1 could not be removed</source>
        <translation>グループ %1 を削除できませんでした</translation>
    </message>
    <message>
        <source>group %1 could not be stored</source>
        <translation>グループ %1 を保存できませんでした</translation>
    </message>
    <message>
        <source>user group %1 could not be removed</source>
        <translation>ユーザーグループ %1 を削除できませんでした</translation>
    </message>
    <message>
        <source>user group %1 could not be stored</source>
        <translation>ユーザーグループ %1 を保存できませんでした</translation>
    </message>
    <message>
        <source>user %1 could not be removed</source>
        <translation>ユーザー %1 を削除できませんでした</translation>
    </message>
    <message>
        <source>user %1 could not be stored</source>
        <translation>ユーザー %1 を保存できませんでした</translation>
    </message>
    <message>
        <source>an event policy could not be removed</source>
        <translation>イベントポリシーを削除できませんでした</translation>
    </message>
    <message>
        <source>an event policy could not be stored</source>
        <translation>イベントポリシーを保存できませんでした</translation>
    </message>
    <message>
        <source>Users were changed: please log in again.</source>
        <translation>ユーザーが変更されました。再度ログインしてください。</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MapPanelBottom</name>
    <message>
        <source>SnapShot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>前のページ</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>次のページ</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>すべて閉じる</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::PlaybackPanel</name>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Export Status</source>
        <translation>出力状態</translation>
    </message>
    <message>
        <source>USE DST</source>
        <translation>夏時間を使用</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>前のページ</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>次のページ</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>すべて切断</translation>
    </message>
    <message>
        <source>Move first</source>
        <translation>先頭へ</translation>
    </message>
    <message>
        <source>Fast rewind</source>
        <translation>早戻し</translation>
    </message>
    <message>
        <source>play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation>早送り</translation>
    </message>
    <message>
        <source>Move last</source>
        <translation>末尾へ</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>コマ戻し</translation>
    </message>
    <message>
        <source>Step change</source>
        <translation>ステップ変更</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>コマ送り</translation>
    </message>
    <message>
        <source>1 Frame</source>
        <translation>1コマ</translation>
    </message>
    <message>
        <source>5 Second</source>
        <translation>5秒</translation>
    </message>
    <message>
        <source>10 Second</source>
        <translation>10秒</translation>
    </message>
    <message>
        <source>30 Second</source>
        <translation>30秒</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1分</translation>
    </message>
    <message>
        <source>5 Minute</source>
        <translation>5分</translation>
    </message>
    <message>
        <source>10 Minute</source>
        <translation>10分</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>パノラマ</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2パノラマ</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>メイン + 3画面</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4画面</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>パノラマ + 2画面</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>メイン + 8画面</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>画像回転</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>デジタルズーム</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>アスペクト比</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>全画面を終了</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>デジタルズームを閉じる</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0度</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>時計回りに90度</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>時計回りに180度</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>反時計回りに90度</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>反時計回りに180度</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>画像回転を閉じる</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>魚眼フィルター</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>天井</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>壁</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::QStreamPanel</name>
    <message>
        <source>Mic Volume</source>
        <translation>マイク音量</translation>
    </message>
    <message>
        <source>Audio Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>イベントスポット</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>すべて切断</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>前のページ</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>次のページ</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>画像回転</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>デジタルズーム</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>アスペクト比</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>デバイスのWebページを開く</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>全画面を終了</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>デジタルズームを閉じる</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0度</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>時計回りに90度</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>時計回りに180度</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>反時計回りに90度</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>反時計回りに180度</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>画像回転を閉じる</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>tile state</comment>
        <translation>切断済み</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::StatusPanel</name>
    <message>
        <source>All Devices</source>
        <translation>全デバイス</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>録画中</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>CSV出力</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>csvファイル (*.csv)</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabBar</name>
    <message>
        <source>Merge</source>
        <translation>結合</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>結合解除</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>レイアウト保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabWidget</name>
    <message>
        <source>Close Display</source>
        <translation>画面を閉じる</translation>
    </message>
    <message>
        <source>Add Live</source>
        <translation>ライブ追加</translation>
    </message>
    <message>
        <source>Add Playback</source>
        <translation>再生追加</translation>
    </message>
    <message>
        <source>Add Status</source>
        <translation>状態追加</translation>
    </message>
    <message>
        <source>Add Log</source>
        <translation>ログ追加</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>マップ追加</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>イベント追加</translation>
    </message>
    <message>
        <source>Add DEC</source>
        <translation>DEC追加</translation>
    </message>
    <message>
        <source>Add LPR</source>
        <translation>LPR追加</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>ライブ %1</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>マップ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>DEC</source>
        <translation>DEC</translation>
    </message>
    <message>
        <source>LPR</source>
        <translation>LPR</translation>
    </message>
    <message>
        <source>No More Live Display can be added</source>
        <translation>これ以上ライブ画面を追加できません</translation>
    </message>
    <message>
        <source>No More Playback Display can be added</source>
        <translation>これ以上再生画面を追加できません</translation>
    </message>
    <message>
        <source>No More Map Display can be added</source>
        <translation>これ以上マップ画面を追加できません</translation>
    </message>
    <message>
        <source>No More Decoder Display can be added</source>
        <translation>これ以上デコーダー画面を追加できません</translation>
    </message>
    <message>
        <source>No More Status Display can be added</source>
        <translation>これ以上状態画面を追加できません</translation>
    </message>
    <message>
        <source>No More Log Display can be added</source>
        <translation>これ以上ログ画面を追加できません</translation>
    </message>
    <message>
        <source>No More Event Display can be added</source>
        <translation>これ以上イベント画面を追加できません</translation>
    </message>
    <message>
        <source>No More LPR Display can be added</source>
        <translation>これ以上LPR画面を追加できません</translation>
    </message>
    <message>
        <source>tab close</source>
        <translation>タブを閉じる</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TitlebarEx</name>
    <message>
        <source>Login</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>UnLock</source>
        <translation>ロック解除</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>ユーザーIDまたはパスワードが正しくありません</translation>
    </message>
</context>
<context>
    <name>Ruridure</name>
    <message>
        <source>The skin library %1 cannot be loaded: %2</source>
        <translation>スキンライブラリ %1 を読み込めません: %2</translation>
    </message>
    <message>
        <source>Initialization of Data...</source>
        <translation>データの初期化中...</translation>
    </message>
    <message>
        <source>Initialization of Modules...</source>
        <translation>モジュールの初期化中...</translation>
    </message>
    <message>
        <source>Initialization of GUI...</source>
        <translation>画面の初期化中...</translation>
    </message>
    <message>
        <source>Initialization of Internal Process...</source>
        <translation>内部処理の初期化中...</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>プログラムを終了しますか?</translation>
    </message>
    <message>
        <source>Do you want unlock?</source>
        <translation>ロックを解除しますか?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>お待ちください。</translation>
    </message>
    <message>
        <source>Networkloss - Device : %1(%2)</source>
        <translation>ネットワーク切断 - デバイス : %1(%2)</translation>
    </message>
    <message>
        <source>Videoloss - Device : %1(%2)</source>
        <translation>映像消失 - デバイス : %1(%2)</translation>
    </message>
    <message>
        <source>HDD Error - Device : %1(%2)</source>
        <translation>HDDエラー - デバイス : %1(%2)</translation>
    </message>
    <message>
        <source>Tampering - Device : %1(%2)</source>
        <translation>いたずら - デバイス : %1(%2)</translation>
    </message>
    <message>
        <source>Flame Detection - Device : %1(%2)</source>
        <translation>炎検知 - デバイス : %1(%2)</translation>
    </message>
    <message>
        <source>Failed to create recording file.[%1]</source>
        <translation>録画ファイルを作成できませんでした。[%1]</translation>
    </message>
    <message>
        <source>Not enough space to record. You need free space of minimum 100Mbytes.[%1]</source>
        <translation>録画の空き容量が足りません。100 MB 以上の空き容量が必要です。[%1]</translation>
    </message>
    <message>
        <source>Abnormally device is disconnected.[%1]</source>
        <translation>機器の接続が異常終了しました。[%1]</translation>
    </message>
    <message>
        <source>Emergency record is supported up to 16 channels.</source>
        <translation>緊急録画は 16 チャンネルまでです。</translation>
    </message>
    <message>
        <source>The device is exited due to timeout.</source>
        <translation>タイムアウトのため機器を終了しました。</translation>
    </message>
</context>
<context>
    <name>RuridureClass</name>
    <message>
        <source>Ruridure</source>
        <translation>Ruridure</translation>
    </message>
</context>
<context>
    <name>SaveFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 は既に存在します。
置き換えますか?</translation>
    </message>
</context>
<context>
    <name>SelectDeviceDialog</name>
    <message>
        <source>Device List</source>
        <translation>デバイス一覧</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>SelectTblDelegate</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>SystemLog</name>
    <message>
        <source>SYSTEM START</source>
        <translation>システム起動</translation>
    </message>
    <message>
        <source>SYSTEM CLOSE</source>
        <translation>システム終了</translation>
    </message>
    <message>
        <source>SETUP CHANGED</source>
        <translation>設定変更</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>環境設定変更</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN</source>
        <translation>システムログイン</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN FAILED</source>
        <translation>システムログイン失敗</translation>
    </message>
    <message>
        <source>SYSTEM LOGOUT</source>
        <translation>システムログアウト</translation>
    </message>
    <message>
        <source>SYSTEM LOCK</source>
        <translation>システムロック</translation>
    </message>
    <message>
        <source>SYSTEM UNLOCK</source>
        <translation>システムロック解除</translation>
    </message>
    <message>
        <source>SYSTEM LOCK FAILED</source>
        <translation>システムロック失敗</translation>
    </message>
</context>
<context>
    <name>TimeLineGraphicsScene</name>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>Bookmark #%1</source>
        <translation>ブックマーク #%1</translation>
    </message>
</context>
<context>
    <name>UI::AddMapDialog</name>
    <message>
        <source>Add Map</source>
        <translation>マップ追加</translation>
    </message>
    <message>
        <source>Map Group :</source>
        <translation>グループ :</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>名前 :</translation>
    </message>
    <message>
        <source>Map Image File</source>
        <translation>マップ画像ファイル</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>画像 :</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Image</source>
        <translation>画像をドラッグ＆ドロップ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please insert map name</source>
        <translation>マップ名を入力してください</translation>
    </message>
    <message>
        <source>Please select map image</source>
        <translation>マップ画像を選択してください</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>UI::AddMapGroupDialog</name>
    <message>
        <source>Add Map Group</source>
        <translation>マップグループ追加</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please insert map-group name</source>
        <translation>マップグループ名を入力してください</translation>
    </message>
</context>
<context>
    <name>UI::AddMapItemGroupDialog</name>
    <message>
        <source>Add Item Group</source>
        <translation>項目グループ追加</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>グループ名</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>グループ色</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please insert group name</source>
        <translation>グループ名を入力してください</translation>
    </message>
</context>
<context>
    <name>UI::DXAULogInDlg</name>
    <message>
        <source>DXAU Login</source>
        <translation>DXAUログイン</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please Insert another user ID or Password.</source>
        <translation>別のユーザーIDまたはパスワードを入力してください。</translation>
    </message>
</context>
<context>
    <name>UI::PxDECTreeView</name>
    <message>
        <source>Decoder</source>
        <translation>デコーダー</translation>
    </message>
    <message>
        <source>Channel Reset</source>
        <translation>チャンネルリセット</translation>
    </message>
    <message>
        <source>The decoder is still busy with a channel reset.</source>
        <translation>デコーダーはまだチャンネルをリセット中です。</translation>
    </message>
    <message>
        <source>The channel reset failed.</source>
        <translation>チャンネルのリセットに失敗しました。</translation>
    </message>
</context>
<context>
    <name>UI::PxDeviceTreeView</name>
    <message>
        <source>Please wait.</source>
        <translation>お待ちください。</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Device Connect</source>
        <translation>デバイス接続</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>デバイス切断</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>デバイスのWebページを開く</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前変更</translation>
    </message>
    <message>
        <source>QuickView</source>
        <translation>クイックビュー</translation>
    </message>
    <message>
        <source>Rename failed.</source>
        <translation>名前を変更できませんでした。</translation>
    </message>
    <message>
        <source>Rename Device</source>
        <translation>デバイス名変更</translation>
    </message>
    <message>
        <source>Rename Success.</source>
        <translation>名前を変更しました。</translation>
    </message>
    <message>
        <source>Rename failed. already has same name</source>
        <translation>名前を変更できませんでした。同じ名前があります</translation>
    </message>
    <message>
        <source>The device order could not be saved.</source>
        <translation>デバイスの順序を保存できませんでした。</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>スマート検出</translation>
    </message>
    <message>
        <source>Loading~</source>
        <translation>読み込み中~</translation>
    </message>
</context>
<context>
    <name>UI::PxEventListView</name>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>全画面を終了</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>EVENTOUT</source>
        <translation>イベント出力</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>対象</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>時刻</translation>
    </message>
</context>
<context>
    <name>UI::PxFavoriteTreeView</name>
    <message>
        <source>Execution</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>Default Execution Setting</source>
        <translation>デフォルト実行設定</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前変更</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation>レイアウト追加</translation>
    </message>
    <message>
        <source>Over All</source>
        <translation>全体</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>Layout Sequence</source>
        <translation>レイアウトシーケンス</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>お気に入りを保存できませんでした。</translation>
    </message>
    <message>
        <source>The favorite could not be deleted.</source>
        <translation>お気に入りを削除できませんでした。</translation>
    </message>
    <message>
        <source>The favorite order could not be saved.</source>
        <translation>お気に入りの順序を保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>UI::PxGroupTreeView</name>
    <message>
        <source>Device Connect</source>
        <translation>デバイス接続</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>デバイス切断</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>パネルの最大チャンネル数を超えました</translation>
    </message>
    <message>
        <source>The group could not be saved.</source>
        <translation>グループを保存できませんでした。</translation>
    </message>
    <message>
        <source>The groups could not be saved.</source>
        <translation>グループを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>UI::PxMapTreeView</name>
    <message>
        <source>Add Map Group</source>
        <translation>マップグループ追加</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>マップ追加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>マップ</translation>
    </message>
    <message>
        <source>The map could not be deleted.</source>
        <translation>マップを削除できませんでした。</translation>
    </message>
    <message>
        <source>The map group could not be stored.</source>
        <translation>マップグループを保存できませんでした。</translation>
    </message>
    <message>
        <source>The map could not be stored.</source>
        <translation>マップを保存できませんでした。</translation>
    </message>
    <message>
        <source>The maps could not be saved.</source>
        <translation>マップを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>UI::QAddFavoriteDialog</name>
    <message>
        <source>Add Favorite</source>
        <translation>お気に入り追加</translation>
    </message>
    <message>
        <source>Run as startup default</source>
        <translation>起動時に実行</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>レイアウト追加</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceChildeFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>レイアウト追加</translation>
    </message>
    <message>
        <source>Dwell(sec)</source>
        <translation>表示時間(秒)</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceFavoriteDialog</name>
    <message>
        <source>Add Layout Sequence</source>
        <translation>レイアウトシーケンス追加</translation>
    </message>
</context>
<context>
    <name>UI::QDECLoadFileDialog</name>
    <message>
        <source>Load File</source>
        <translation>ファイル読み込み</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SDカード</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please select a file.</source>
        <translation>ファイルを選択してください。</translation>
    </message>
</context>
<context>
    <name>UI::QEasyInstallLogin</name>
    <message>
        <source>Smart Discovery</source>
        <translation>スマート検出</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Invalid Device Address</source>
        <translation>デバイスアドレスが無効です</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>ユーザーIDまたはパスワードが正しくありません</translation>
    </message>
    <message>
        <source>Device Connect Failed</source>
        <translation>デバイスに接続できませんでした</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password.</source>
        <translation>IDまたはパスワードを入力してください。</translation>
    </message>
</context>
<context>
    <name>UI::QEventDeviceListDialog</name>
    <message>
        <source>Device List</source>
        <translation>デバイス一覧</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>UI::QEventERecordDialog</name>
    <message>
        <source>Emergency Record</source>
        <translation>緊急録画</translation>
    </message>
</context>
<context>
    <name>UI::QEventEventSpotDialog</name>
    <message>
        <source>Event Spot</source>
        <translation>イベントスポット</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>表示時間</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>ライブ %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventPTZPresetDialog</name>
    <message>
        <source>PTZ Preset</source>
        <translation>PTZプリセット</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Preset %1</source>
        <translation>プリセット %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventPopupWindowSettingDialog</name>
    <message>
        <source>Popup Window</source>
        <translation>ポップアップウィンドウ</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>表示時間</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>モニター</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 Monitor(P)</source>
        <translation>モニター %1 (P)</translation>
    </message>
    <message>
        <source>%1 Monitor</source>
        <translation>モニター %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventRadioDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>UI::QEventScheduleTableView</name>
    <message>
        <source>ALL</source>
        <translation>全</translation>
    </message>
    <message>
        <source>MON</source>
        <translation>月</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>火</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>水</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>木</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>金</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>土</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>日</translation>
    </message>
</context>
<context>
    <name>UI::QEventSoundDialog</name>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>Select Sound file</source>
        <translation>サウンドファイルを選択</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>USER MODE</source>
        <translation>ユーザーモード</translation>
    </message>
    <message>
        <source>wav files (*.wav);;All files (*)</source>
        <translation>wavファイル (*.wav);;すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>UI::QEventTargetDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>UI::QEventTriggerDialog</name>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
</context>
<context>
    <name>UI::QEventTriggerTargetDialog</name>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAFieldDialog</name>
    <message>
        <source>VA Field</source>
        <translation>VAエリア</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>進入</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>出現</translation>
    </message>
    <message>
        <source>Disappear</source>
        <translation>消失</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAIntrusionDialog</name>
    <message>
        <source>VA Intrusion</source>
        <translation>VA侵入</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>進入</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>出現</translation>
    </message>
</context>
<context>
    <name>UI::QEventVALineDialog</name>
    <message>
        <source>VA Line</source>
        <translation>VAライン</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>時計回り</translation>
    </message>
    <message>
        <source>CounterClockwise</source>
        <translation>反時計回り</translation>
    </message>
</context>
<context>
    <name>UI::QFavoriteDialogBase</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please log in to save a favorite.</source>
        <translation>お気に入りを保存するにはログインしてください。</translation>
    </message>
    <message>
        <source>The same favorite name is already existing. Please use a different name of the favorite.</source>
        <translation>同じ名前のお気に入りがすでにあります。別の名前を使ってください。</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>お気に入りを保存できませんでした。</translation>
    </message>
    <message>
        <source>insert favorite name</source>
        <translation>お気に入り名を入力してください</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDevice</name>
    <message>
        <source>Status check</source>
        <translation>状態確認</translation>
    </message>
    <message>
        <source>Multi stream setup</source>
        <translation>マルチストリーム設定</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Buffering</source>
        <translation>バッファリング</translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation>10秒</translation>
    </message>
    <message>
        <source>20 sec</source>
        <translation>20秒</translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation>30秒</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1分</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2分</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5分</translation>
    </message>
    <message>
        <source>Auto stream</source>
        <translation>自動ストリーム</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>第1ストリーム</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>第2ストリーム</translation>
    </message>
    <message>
        <source>Not Used</source>
        <translation>使用しない</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>使用する</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDialog</name>
    <message>
        <source>Preference</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>緊急録画</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>マップ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>映像</translation>
    </message>
    <message>
        <source>Storage Path</source>
        <translation>保存先</translation>
    </message>
    <message>
        <source>%1: %2 - %3</source>
        <translation>%1: %2 - %3</translation>
    </message>
    <message>
        <source>no folder is chosen.</source>
        <translation>フォルダーが選ばれていません。</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 はフォルダーではありません。</translation>
    </message>
    <message>
        <source>the folder %1 does not exist.</source>
        <translation>フォルダー %1 がありません。</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>自動復元</translation>
    </message>
    <message>
        <source>enter minutes from 1 to 60.</source>
        <translation>1～60の分を入力してください。</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>イベント時間 (秒)</translation>
    </message>
    <message>
        <source>enter seconds from 1 to 3600.</source>
        <translation>1～3600の秒を入力してください。</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created.</source>
        <translation>フォルダー %1 を作成できません。</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written.</source>
        <translation>フォルダー %1 に書き込めません。</translation>
    </message>
    <message>
        <source>The preferences could not be saved to %1.</source>
        <translation>環境設定を %1 に保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDisplay</name>
    <message>
        <source>OSD display</source>
        <translation>OSD表示</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Record status</source>
        <translation>録画状態</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>日付と時刻</translation>
    </message>
    <message>
        <source>Camera name</source>
        <translation>カメラ名</translation>
    </message>
    <message>
        <source>Display Button</source>
        <translation>表示ボタン</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>Event alert</source>
        <translation>イベント通知</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>表示時間</translation>
    </message>
    <message>
        <source>3 sec</source>
        <translation>3秒</translation>
    </message>
    <message>
        <source>5 sec</source>
        <translation>5秒</translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation>10秒</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceEmergencyRecord</name>
    <message>
        <source>Storage Path</source>
        <translation>保存先</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>Record stream</source>
        <translation>録画ストリーム</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>ストリーム</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>保存期間</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>期間</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>第1ストリーム</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>第2ストリーム</translation>
    </message>
    <message>
        <source>1 minutes</source>
        <translation>1分</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3分</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5分</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10分</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceLog</name>
    <message>
        <source>Log</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>保存期間</translation>
    </message>
    <message>
        <source>Output Count</source>
        <translation>出力件数</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3か月</translation>
    </message>
    <message>
        <source>4 months</source>
        <translation>4か月</translation>
    </message>
    <message>
        <source>5 months</source>
        <translation>5か月</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6か月</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceMap</name>
    <message>
        <source>Event Alert</source>
        <translation>イベント通知</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>イベント時間 (秒)</translation>
    </message>
    <message>
        <source>1-3600</source>
        <translation>1-3600</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceSystem</name>
    <message>
        <source>Date time format</source>
        <translation>日時の形式</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Modified language will be applied after restarting the program.</source>
        <translation>変更した言語はプログラムの再起動後に適用されます。</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>映像</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceUser</name>
    <message>
        <source>Automatic login</source>
        <translation>自動ログイン</translation>
    </message>
    <message>
        <source>Program starts automatically login</source>
        <translation>プログラム起動時に自動ログイン</translation>
    </message>
    <message>
        <source>Logout without user confirmation</source>
        <translation>確認なしでログアウト</translation>
    </message>
    <message>
        <source>Automatic Lock &amp; logout</source>
        <translation>自動ロックとログアウト</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>セキュリティ</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>自動復元</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Side Panel Position</source>
        <translation>サイドパネルの位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10分</translation>
    </message>
    <message>
        <source>20 min</source>
        <translation>20分</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30分</translation>
    </message>
    <message>
        <source>40 min</source>
        <translation>40分</translation>
    </message>
    <message>
        <source>50 min</source>
        <translation>50分</translation>
    </message>
    <message>
        <source>60 min</source>
        <translation>60分</translation>
    </message>
    <message>
        <source>Level 1</source>
        <translation>レベル1</translation>
    </message>
    <message>
        <source>Level 2</source>
        <translation>レベル2</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>User: Automatic login needs the account of a logged-in user.</source>
        <translation>ユーザー: 自動ログインにはログイン中のユーザーのアカウントが必要です。</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLockLogin</name>
    <message>
        <source>Program Lock</source>
        <translation>プログラムのロック</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>IDまたはパスワードを入力してください</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLogin</name>
    <message>
        <source>Login</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>IDまたはパスワードを入力してください</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanel</name>
    <message>
        <source>Devices</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>スマート検出</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>マップ</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>デコーダー</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanelSearch</name>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
</context>
<context>
    <name>UI::QRenameDialog</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>insert device name</source>
        <translation>機器名を入力してください</translation>
    </message>
</context>
<context>
    <name>UI::QSaveLayoutDialog</name>
    <message>
        <source>Save Layout</source>
        <translation>レイアウト保存</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Please input name</source>
        <translation>名前を入力してください</translation>
    </message>
    <message>
        <source>The inputed name already exists. Please re-input name</source>
        <translation>入力した名前はすでにあります。別の名前を入力してください</translation>
    </message>
</context>
<context>
    <name>UI::QSavePresetDialog</name>
    <message>
        <source>Save Preset</source>
        <translation>プリセット保存</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>プリセットへ移動</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>ツアー開始</translation>
    </message>
</context>
<context>
    <name>UI::QSelecteLayoutDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>レイアウト追加</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>UI::QSplashDialog</name>
    <message>
        <source>Initialization...</source>
        <translation>初期化中...</translation>
    </message>
</context>
<context>
    <name>UI::QTimeJumpDialog</name>
    <message>
        <source>Move Time</source>
        <translation>時刻へ移動</translation>
    </message>
    <message>
        <source>Day / Time</source>
        <translation>日 / 時刻</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>UI::SetMapItemGroupDialog</name>
    <message>
        <source>Set Item Group</source>
        <translation>項目グループ設定</translation>
    </message>
    <message>
        <source>Group Add</source>
        <translation>グループ追加</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>グループ名</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>グループ色</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Please select group</source>
        <translation>グループを選択してください</translation>
    </message>
    <message>
        <source>The item group could not be stored.</source>
        <translation>項目グループを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>UI::Titlebar</name>
    <message>
        <source>Close System</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>minimal System</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Max System</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Normal Size System</source>
        <translation>通常サイズ</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>システムメニュー</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>切替</translation>
    </message>
</context>
<context>
    <name>UserLog</name>
    <message>
        <source>USER LOGIN</source>
        <translation>ユーザーログイン</translation>
    </message>
    <message>
        <source>USER LOGOUT</source>
        <translation>ユーザーログアウト</translation>
    </message>
    <message>
        <source>USER LOGIN FAILED</source>
        <translation>ユーザーログイン失敗</translation>
    </message>
    <message>
        <source>SETUP DEVICE CHANGED</source>
        <translation>デバイス設定変更</translation>
    </message>
    <message>
        <source>SETUP USER CHANGED</source>
        <translation>ユーザー設定変更</translation>
    </message>
    <message>
        <source>SETUP EVENT CHANGED</source>
        <translation>イベント設定変更</translation>
    </message>
    <message>
        <source>SETUP EXPORT SUCCESS</source>
        <translation>設定エクスポート成功</translation>
    </message>
    <message>
        <source>SETUP EXPORT FAILED</source>
        <translation>設定エクスポート失敗</translation>
    </message>
    <message>
        <source>SETUP IMPORT SUCCESS</source>
        <translation>設定インポート成功</translation>
    </message>
    <message>
        <source>SETUP IMPORT FAILED</source>
        <translation>設定インポート失敗</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>環境設定変更</translation>
    </message>
    <message>
        <source>PREFERENCE SYSTEM CHANGED</source>
        <translation>システム環境設定変更</translation>
    </message>
    <message>
        <source>PREFERENCE DEVICE CHANGED</source>
        <translation>デバイス環境設定変更</translation>
    </message>
    <message>
        <source>PREFERENCE DISPLAY CHANGED</source>
        <translation>表示環境設定変更</translation>
    </message>
    <message>
        <source>PREFERENCE USER CHANGED</source>
        <translation>ユーザー環境設定変更</translation>
    </message>
    <message>
        <source>PREFERENCE LOG CHANGED</source>
        <translation>ログ環境設定変更</translation>
    </message>
    <message>
        <source>PREFERENCE ERECORD CHANGED</source>
        <translation>緊急録画環境設定変更</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT ADD</source>
        <translation>カスタムレイアウト追加</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT DELETE</source>
        <translation>カスタムレイアウト削除</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT MODIFY</source>
        <translation>カスタムレイアウト変更</translation>
    </message>
    <message>
        <source>LAYOUT CHANGED</source>
        <translation>レイアウト変更</translation>
    </message>
    <message>
        <source>FAVORITE ADD</source>
        <translation>お気に入り追加</translation>
    </message>
    <message>
        <source>FAVORITE DELETE</source>
        <translation>お気に入り削除</translation>
    </message>
    <message>
        <source>FAVORITE MODIFY</source>
        <translation>お気に入り変更</translation>
    </message>
    <message>
        <source>FAVORITE APPLY</source>
        <translation>お気に入り適用</translation>
    </message>
    <message>
        <source>SMART DISCOVERY START</source>
        <translation>スマート検出開始</translation>
    </message>
    <message>
        <source>SMART DISCOVERY STOP</source>
        <translation>スマート検出停止</translation>
    </message>
</context>
<context>
    <name>VxSetupDlg</name>
    <message>
        <source>Devices</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>バックアップ</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Do you want to save the changed configuration.</source>
        <translation>変更した設定を保存しますか?</translation>
    </message>
    <message>
        <source>Save Complete</source>
        <translation>保存しました</translation>
    </message>
    <message>
        <source>Take back the refused user changes? Every other change stays, to be saved again.</source>
        <translation>拒否されたユーザーの変更を取り消しますか？その他の変更はすべて残り、もう一度保存できます。</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackDeviceRootInfoWidget</name>
    <message>
        <source>REC Information</source>
        <translation>録画情報</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>チャンネル</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackFuncWidget</name>
    <message>
        <source>Event Search</source>
        <translation>イベント検索</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>サムネイル</translation>
    </message>
    <message>
        <source>Bookmark</source>
        <translation>ブックマーク</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackTimeRangeCtrl</name>
    <message>
        <source>1h</source>
        <translation>1時間</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>1H</source>
        <translation>1時間</translation>
    </message>
    <message>
        <source>4H</source>
        <translation>4時間</translation>
    </message>
    <message>
        <source>12H</source>
        <translation>12時間</translation>
    </message>
    <message>
        <source>1D</source>
        <translation>1日</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
</context>
<context>
    <name>ZUDSearchCalendar</name>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Application already running</source>
        <translation>プログラムはすでに起動しています</translation>
    </message>
    <message>
        <source>Ruridure cannot start</source>
        <translation>Ruridureを起動できません</translation>
    </message>
</context>
</TS>
