<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>BookMarkRegisterWidget</name>
    <message>
        <source>Add Bookmark</source>
        <translation>북마크 추가</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Bookmark 1</source>
        <translation>북마크 1</translation>
    </message>
</context>
<context>
    <name>BookMarkSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
</context>
<context>
    <name>CDlgUpgradeFirmware</name>
    <message>
        <source>Firmware upgrade message</source>
        <translation>펌웨어 업그레이드</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>업그레이드</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Support Upgrade</source>
        <translation>업그레이드 실패 : 지원하지 않음</translation>
    </message>
    <message>
        <source>Upgrade Fail : Invalid Version</source>
        <translation>업그레이드 실패 : 잘못된 버전</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Enough Space</source>
        <translation>업그레이드 실패 : 공간 부족</translation>
    </message>
    <message>
        <source>Upgrade Fail : Disconnect</source>
        <translation>업그레이드 실패 : 연결 끊김</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Select Firmware file</source>
        <translation>펌웨어 파일 선택</translation>
    </message>
    <message>
        <source>img files (*.img);; imgAll files (*.*)</source>
        <translation>img 파일 (*.img);; 모든 파일 (*.*)</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>준비</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Upgrade Success</source>
        <translation>업그레이드 성공</translation>
    </message>
</context>
<context>
    <name>CEventSearchPage</name>
    <message>
        <source>Alarm</source>
        <translation>알람</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>모션</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>비디오 손실</translation>
    </message>
    <message>
        <source>Pin-Interrest</source>
        <translation>관심 지점</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>비상</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>라인 감지</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>영역 감지</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>부재</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>배회</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>탬퍼링</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>사람 감지</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>침입</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>전체 이벤트</translation>
    </message>
    <message>
        <source>All Ch</source>
        <translation>전체 채널</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>잠시 기다려 주십시오.</translation>
    </message>
    <message>
        <source>Event_</source>
        <translation>Event_</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>CSV 내보내기</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message>
        <source>The device did not answer the event search.</source>
        <translation>장치가 이벤트 검색에 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>The device did not answer the request for this page of events.</source>
        <translation>장치가 이 이벤트 페이지 요청에 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>The device did not answer for every page of events: no file was written.</source>
        <translation>장치가 모든 이벤트 페이지에 응답하지 않았습니다. 파일을 저장하지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>CSearchPage</name>
    <message>
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message>
        <source>Book Mark</source>
        <translation>북마크</translation>
    </message>
    <message>
        <source>POS Event</source>
        <translation>POS 이벤트</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>End</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>이전 페이지</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>다음 페이지</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>VA Event</source>
        <translation>VA 이벤트</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>The recorded range of the device is not known yet: tick Start and End to search a period of your own.</source>
        <translation>장치의 녹화 범위를 아직 알 수 없습니다. 시작과 종료를 선택하여 검색할 기간을 직접 지정하십시오.</translation>
    </message>
</context>
<context>
    <name>ClipExportSetupDlg</name>
    <message>
        <source>Backup Export</source>
        <translation>백업 내보내기</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>시작 시간</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>종료 시간</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>스트림</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>고화질 스트림</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>저화질 스트림</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>형식</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>뷰어</translation>
    </message>
    <message>
        <source>Video File</source>
        <translation>동영상 파일</translation>
    </message>
    <message>
        <source>Enable Hash</source>
        <translation>해시 사용</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>파일 이름</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>File Size:</source>
        <translation>파일 크기:</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>요청 중...</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
</context>
<context>
    <name>CsvFile</name>
    <message>
        <source>The file could not be saved:
%1
%2</source>
        <translation>파일을 저장할 수 없습니다:
%1
%2</translation>
    </message>
    <message>
        <source>No picture format has that extension.</source>
        <translation>해당 확장자의 그림 형식이 없습니다.</translation>
    </message>
</context>
<context>
    <name>DEVICE_INFO</name>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
</context>
<context>
    <name>DecoderChannelAssignDlg</name>
    <message>
        <source>Ch %1</source>
        <translation>채널 %1</translation>
    </message>
    <message>
        <source>Channel Assign</source>
        <translation>채널 할당</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>DeviceLog</name>
    <message>
        <source>DEVICE CONNECT</source>
        <translation>장치 연결</translation>
    </message>
    <message>
        <source>DEVICE CONNECT FAILED</source>
        <translation>장치 연결 실패</translation>
    </message>
    <message>
        <source>DEVICE DISCONNECT</source>
        <translation>장치 연결 해제</translation>
    </message>
    <message>
        <source>DEVICE LOGIN</source>
        <translation>장치 로그인</translation>
    </message>
    <message>
        <source>DEVICE LOGIN FAILED</source>
        <translation>장치 로그인 실패</translation>
    </message>
    <message>
        <source>DEVICE EXPORT SUCCESS</source>
        <translation>장치 내보내기 성공</translation>
    </message>
    <message>
        <source>DEVICE EXPORT FAILED</source>
        <translation>장치 내보내기 실패</translation>
    </message>
    <message>
        <source>DEVICE PLAYBACK CONTROL</source>
        <translation>장치 재생 제어</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD START</source>
        <translation>장치 비상 녹화 시작</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD STOP</source>
        <translation>장치 비상 녹화 중지</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE START</source>
        <translation>장치 펌웨어 업그레이드 시작</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE SUCCESS</source>
        <translation>장치 펌웨어 업그레이드 성공</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE REFUSED</source>
        <translation>장치 펌웨어 업그레이드 거부</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE FAILED</source>
        <translation>장치 펌웨어 업그레이드 실패</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE STOP</source>
        <translation>장치 펌웨어 업그레이드 중지</translation>
    </message>
</context>
<context>
    <name>DockEventTableView</name>
    <message>
        <source>Live</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>모션</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>비디오 손실</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>알람 %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>트리거 %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>HDD 오류</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VA 모션</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>라인 감지</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>영역 감지</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>부재</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>배회</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>탬퍼링</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>사람 감지</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>침입</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>Type : %1&lt;br&gt;Name : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;TIME : %5</source>
        <translation>종류 : %1&lt;br&gt;이름 : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;시간 : %5</translation>
    </message>
</context>
<context>
    <name>EventSearchPopupDlg</name>
    <message>
        <source>EventSearch</source>
        <translation>이벤트 검색</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>EventTypeSelectorWidget</name>
    <message>
        <source>All Event</source>
        <translation>전체 이벤트</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>알람</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>모션</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>비디오 손실</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>부팅 시</translation>
    </message>
    <message>
        <source>Manual Trigger</source>
        <translation>수동 트리거</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>네트워크 끊김</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VA 모션</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>VA 추적</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>VA 횡단</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>VA 방치</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>VA 제거</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>VA 진입</translation>
    </message>
    <message>
        <source>VA Face</source>
        <translation>VA 얼굴</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>VA 구역</translation>
    </message>
    <message>
        <source>VA Mine</source>
        <translation>VA 지뢰</translation>
    </message>
    <message>
        <source>VA Scene Change</source>
        <translation>VA 장면 변경</translation>
    </message>
    <message>
        <source>VA UnFocus</source>
        <translation>VA 초점 이탈</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>VA 알람</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>탬퍼링</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>VA 라인</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>VA 영역</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>VA 색상</translation>
    </message>
    <message>
        <source>Radioactivity</source>
        <translation>방사능</translation>
    </message>
    <message>
        <source>VA Count</source>
        <translation>VA 카운트</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>VA 나감</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>VA 사라짐</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>VA 부재</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>음성 인식</translation>
    </message>
</context>
<context>
    <name>ExportStatusDlg</name>
    <message>
        <source>Backup Export Status</source>
        <translation>백업 내보내기 상태</translation>
    </message>
    <message>
        <source>Reset Status</source>
        <translation>상태 초기화</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>LPRSetupDlg</name>
    <message>
        <source>LPR Setup</source>
        <translation>LPR 설정</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>로그인 ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>Server IP</source>
        <translation>서버 IP</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>서버 포트</translation>
    </message>
    <message>
        <source>Use LPR</source>
        <translation>LPR 사용</translation>
    </message>
    <message>
        <source>Failed to save the settings</source>
        <translation>설정을 저장하지 못했습니다</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>LPR 서버에 연결하지 못했습니다</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>데이터를 불러오지 못했습니다</translation>
    </message>
</context>
<context>
    <name>LPRSetupTblView</name>
    <message>
        <source>No.</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>LPR DEVICE</source>
        <translation>LPR 장치</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>장치</translation>
    </message>
</context>
<context>
    <name>LPRSidePanel</name>
    <message>
        <source>Start Time</source>
        <translation>시작 시간</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>종료 시간</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>종류</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>게이트</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>LPR 서버에 연결하지 못했습니다</translation>
    </message>
    <message>
        <source>The LPR server did not answer</source>
        <translation>LPR 서버가 응답하지 않았습니다</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>데이터를 불러오지 못했습니다</translation>
    </message>
</context>
<context>
    <name>LPRSidePanelHDR</name>
    <message>
        <source>LPR Setup</source>
        <translation>LPR 설정</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
</context>
<context>
    <name>LiveSnapshot</name>
    <message>
        <source>%1 Files (*.%2);;%3 Files (*.%4);;All Files (*)</source>
        <translation>%1 파일 (*.%2);;%3 파일 (*.%4);;모든 파일 (*)</translation>
    </message>
</context>
<context>
    <name>MapBottomControl</name>
    <message>
        <source>Show/Hide Side Menu</source>
        <translation>사이드 메뉴 표시/숨기기</translation>
    </message>
    <message>
        <source>View / Edit Mode Change</source>
        <translation>보기 / 편집 모드 전환</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>그룹 색상 표시</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>장치 이름 표시</translation>
    </message>
    <message>
        <source>All</source>
        <translation>전체</translation>
    </message>
</context>
<context>
    <name>MapCommander</name>
    <message>
        <source>The item could not be saved.</source>
        <translation>항목을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The item could not be deleted.</source>
        <translation>항목을 삭제할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>MapGraphicsView</name>
    <message>
        <source>Map</source>
        <translation>맵</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>그룹</translation>
    </message>
    <message>
        <source>Delete Item(s)</source>
        <translation>항목 삭제</translation>
    </message>
    <message>
        <source>Set Group</source>
        <translation>그룹 설정</translation>
    </message>
    <message>
        <source>Remove Group(s)</source>
        <translation>그룹 해제</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>빠른 보기</translation>
    </message>
    <message>
        <source>Multi View</source>
        <translation>멀티 보기</translation>
    </message>
    <message>
        <source>Close Map</source>
        <translation>맵 닫기</translation>
    </message>
    <message>
        <source>Close Full Screen</source>
        <translation>전체 화면 닫기</translation>
    </message>
    <message>
        <source>Go To Link Map</source>
        <translation>연결된 맵으로 이동</translation>
    </message>
    <message>
        <source>SnapShot</source>
        <translation>스냅샷</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>그룹 색상 표시</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>장치 이름 표시</translation>
    </message>
    <message>
        <source>Show Side Menu</source>
        <translation>사이드 메뉴 표시</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>Mode Change</source>
        <translation>모드 전환</translation>
    </message>
    <message>
        <source>Go To Edit Mode</source>
        <translation>편집 모드로 이동</translation>
    </message>
    <message>
        <source>Go To View Mode</source>
        <translation>보기 모드로 이동</translation>
    </message>
    <message>
        <source>The item group could not be saved.</source>
        <translation>항목 그룹을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The map items could not be saved.</source>
        <translation>맵 항목을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>You are not allowed to view this camera.</source>
        <translation>이 카메라를 볼 수 있는 권한이 없습니다.</translation>
    </message>
</context>
<context>
    <name>MapGraphicsViewZoomWidget</name>
    <message>
        <source>Zoom in</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>축소</translation>
    </message>
</context>
<context>
    <name>MapItemGroupColors</name>
    <message>
        <source>Red</source>
        <translation>빨강</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>초록</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>파랑</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>자홍</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>노랑</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>청록</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>회색</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>검정</translation>
    </message>
    <message>
        <source>White</source>
        <translation>흰색</translation>
    </message>
</context>
<context>
    <name>MapSidePanel</name>
    <message>
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>속성</translation>
    </message>
</context>
<context>
    <name>MapWidgetTitle</name>
    <message>
        <source>Edit Mode</source>
        <translation>편집 모드</translation>
    </message>
    <message>
        <source>Edit On/Off</source>
        <translation>편집 켜기/끄기</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>PlayBackCtrlWidget</name>
    <message>
        <source>Continuous</source>
        <translation>연속</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>모션</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>알람</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>비디오 손실</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>비상</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>왼쪽으로 스크롤</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>오른쪽으로 스크롤</translation>
    </message>
</context>
<context>
    <name>PosEventSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>A keyword cannot hold &quot;,&quot; or &quot;=&quot;.</source>
        <translation>키워드에는 &quot;,&quot; 또는 &quot;=&quot;를 쓸 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>PropertiesDockWidget</name>
    <message>
        <source>Reset</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Model : </source>
        <translation>모델 : </translation>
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
        <translation>장치 이름 : </translation>
    </message>
    <message>
        <source>Device Group : </source>
        <translation>장치 그룹 : </translation>
    </message>
    <message>
        <source>Group Select</source>
        <translation>그룹 선택</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>그룹 색상</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>장치 이름</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>글자 색상</translation>
    </message>
    <message>
        <source>Text Area Color</source>
        <translation>글자 배경 색상</translation>
    </message>
    <message>
        <source>Device Icon</source>
        <translation>장치 아이콘</translation>
    </message>
    <message>
        <source>Device Color</source>
        <translation>장치 색상</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>반경</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>방향</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>각도</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>이벤트 시간 (초)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Please enter a valid value: %1</source>
        <translation>올바른 값을 입력하십시오: %1</translation>
    </message>
    <message>
        <source>The map item could not be saved.</source>
        <translation>맵 항목을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>맵</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>박스</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Bullet</source>
        <translation>불릿</translation>
    </message>
    <message>
        <source>Dome</source>
        <translation>돔</translation>
    </message>
    <message>
        <source>Fisheye</source>
        <translation>어안</translation>
    </message>
</context>
<context>
    <name>PxEventTableItemModel</name>
    <message>
        <source>Motion</source>
        <translation>모션</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>비디오 손실</translation>
    </message>
    <message>
        <source>Networkloss</source>
        <translation>네트워크 끊김</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>알람</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>알람 %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>트리거 %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>HDD 오류</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VA 모션</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>라인 감지</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>영역 감지</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>부재</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>배회</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>탬퍼링</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>사람 감지</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>침입</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>화염 감지</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
</context>
<context>
    <name>QAddDeviceDlg</name>
    <message>
        <source>Add device</source>
        <translation>장치 추가</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>로그인 ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>Please enter your Login ID and Password.</source>
        <translation>로그인 ID와 비밀번호를 입력하십시오.</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>연결에 실패했습니다.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>사용자 ID 또는 비밀번호가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>지원하지 않는 모델입니다.</translation>
    </message>
    <message>
        <source>Internal Error.</source>
        <translation>내부 오류입니다.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>사용자 ID 또는 비밀번호가 올바르지 않습니다</translation>
    </message>
</context>
<context>
    <name>QAddGroupDlg</name>
    <message>
        <source>Add Group</source>
        <translation>그룹 추가</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>그룹 수정</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>그룹</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Selected device list</source>
        <translation>선택한 장치 목록</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the group</source>
        <translation>그룹에 추가할 장치를 선택하십시오</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Root Group</source>
        <translation>최상위 그룹</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>패널 최대 채널 수 초과</translation>
    </message>
    <message>
        <source>Please enter the group name.</source>
        <translation>그룹 이름을 입력하십시오.</translation>
    </message>
</context>
<context>
    <name>QAddUserDlg</name>
    <message>
        <source>Add User</source>
        <translation>사용자 추가</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Device Group</source>
        <translation>장치 그룹</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation>사용자 수정</translation>
    </message>
</context>
<context>
    <name>QAddUserGroupDlg</name>
    <message>
        <source>Add User Group</source>
        <translation>사용자 그룹 추가</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>Modify User Group</source>
        <translation>사용자 그룹 수정</translation>
    </message>
</context>
<context>
    <name>QAssignIpDlg</name>
    <message>
        <source>Assign IP Address</source>
        <translation>IP 주소 할당</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>장치 정보</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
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
        <translation>여러 장치의 IP 주소는 시작 주소부터 차례로 늘려 가며 할당합니다. 서브넷과 게이트웨이는 입력한 값으로 바뀝니다.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP 주소</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>서브넷</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>게이트웨이</translation>
    </message>
</context>
<context>
    <name>QAuthListModel</name>
    <message>
        <source>Live</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>Real-time video surveillance</source>
        <translation>실시간 영상 감시</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>PTZ control function</source>
        <translation>PTZ 제어 기능</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>Audio In / Out Control</source>
        <translation>오디오 입력 / 출력 제어</translation>
    </message>
    <message>
        <source>Emergency Recording</source>
        <translation>비상 녹화</translation>
    </message>
    <message>
        <source>Using Emergency Recording</source>
        <translation>비상 녹화 사용</translation>
    </message>
    <message>
        <source>Snap Shot</source>
        <translation>스냅샷</translation>
    </message>
    <message>
        <source>Using the snapshot feature</source>
        <translation>스냅샷 기능 사용</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>Using the playback functions</source>
        <translation>재생 기능 사용</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>백업</translation>
    </message>
    <message>
        <source>Using video backup feature</source>
        <translation>영상 백업 기능 사용</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Using status view</source>
        <translation>상태 보기 사용</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>로그</translation>
    </message>
    <message>
        <source>Using log view</source>
        <translation>로그 보기 사용</translation>
    </message>
    <message>
        <source>Log Backup</source>
        <translation>로그 백업</translation>
    </message>
    <message>
        <source>Using log backup</source>
        <translation>로그 백업 사용</translation>
    </message>
</context>
<context>
    <name>QBackupWidgetDlg</name>
    <message>
        <source>Device, User, Backup all the settings associated with the event.</source>
        <translation>장치, 사용자, 이벤트에 관한 모든 설정을 백업합니다.</translation>
    </message>
    <message>
        <source>All previous settings registered will be deleted.</source>
        <translation>이전에 등록한 설정은 모두 삭제됩니다.</translation>
    </message>
    <message>
        <source>Device, User, Backup all settings associated with the event.</source>
        <translation>장치, 사용자, 이벤트에 관한 모든 설정을 백업합니다.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>가져오기</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>The last Save could not be stored. Save again before exporting.</source>
        <translation>마지막 저장 내용을 기록하지 못했습니다. 내보내기 전에 다시 저장하십시오.</translation>
    </message>
    <message>
        <source>Export Setup Infomation</source>
        <translation>설정 정보 내보내기</translation>
    </message>
    <message>
        <source>Backup file(*.db3)</source>
        <translation>백업 파일(*.db3)</translation>
    </message>
    <message>
        <source>Import Setup Infomation</source>
        <translation>설정 정보 가져오기</translation>
    </message>
    <message>
        <source>Import failure.</source>
        <translation>가져오기에 실패했습니다.</translation>
    </message>
    <message>
        <source>Please restart a program.</source>
        <translation>프로그램을 다시 시작하십시오.</translation>
    </message>
</context>
<context>
    <name>QCmnHeaderView</name>
    <message>
        <source>Title</source>
        <translation>제목</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>VER</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>STATUS</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>FUNCTION</source>
        <translation>기능</translation>
    </message>
    <message>
        <source>DESCRIBED</source>
        <translation>설명</translation>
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
        <translation>10분 동안 표시 안 함</translation>
    </message>
</context>
<context>
    <name>QColorMessageBox</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
</context>
<context>
    <name>QCommonTblHeaderView</name>
    <message>
        <source>NAME</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>진행률</translation>
    </message>
    <message>
        <source>VIEW</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>LPR SEARCH</source>
        <translation>번호판 검색</translation>
    </message>
</context>
<context>
    <name>QCommonTblListModel</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>재시도</translation>
    </message>
</context>
<context>
    <name>QDeviceDlg</name>
    <message>
        <source>Group</source>
        <translation>그룹</translation>
    </message>
</context>
<context>
    <name>QDeviceListModel</name>
    <message>
        <source>Registered</source>
        <translation>등록됨</translation>
    </message>
    <message>
        <source>Not Registered</source>
        <translation>미등록</translation>
    </message>
</context>
<context>
    <name>QDeviceRegisterGroupDlg</name>
    <message>
        <source>Check device(s) %1 / %2</source>
        <translation>장치 확인 %1 / %2</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>계정 변경</translation>
    </message>
    <message>
        <source>Change Account %1 / %2</source>
        <translation>계정 변경 %1 / %2</translation>
    </message>
    <message>
        <source>These devices refused the account and keep their own:</source>
        <translation>다음 장치는 계정을 거부하고 기존 계정을 유지합니다:</translation>
    </message>
    <message>
        <source>These devices ask for their password without encryption, so it was not sent and the account was not checked. It is kept for them all the same; turn on SSL to have it checked:</source>
        <translation>다음 장치는 암호화 없이 비밀번호를 요구하므로 비밀번호를 보내지 않았고 계정을 확인하지 못했습니다. 계정은 그대로 설정됩니다. 확인하려면 SSL을 켜십시오:</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>장치 초기화 %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>장치 재시작 %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>장치 공장 초기화 %1 / %2</translation>
    </message>
    <message>
        <source>You can not update it at once some kind of model</source>
        <translation>서로 다른 모델은 한 번에 업데이트할 수 없습니다</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>그룹 추가</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>그룹 수정</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>그룹 삭제</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>장치 검색</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>장치 추가</translation>
    </message>
    <message>
        <source>Device Modify</source>
        <translation>장치 수정</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>All Group</source>
        <translation>전체 그룹</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected group(s)?</source>
        <translation>선택한 그룹을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Are you sure to delete the selected devices.</source>
        <translation>선택한 장치를 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>A device with the same address and port is already registered.</source>
        <translation>같은 주소와 포트의 장치가 이미 등록되어 있습니다.</translation>
    </message>
    <message>
        <source>The same stream (address, port and path) is already registered.</source>
        <translation>같은 스트림(주소, 포트, 경로)이 이미 등록되어 있습니다.</translation>
    </message>
    <message>
        <source>A device with the same zero-configuration address and port is already registered.</source>
        <translation>같은 제로 구성 주소와 포트의 장치가 이미 등록되어 있습니다.</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; has changed. The connection was refused.</source>
        <translation>장치 &quot;%1&quot;의 인증서가 바뀌었습니다. 연결을 거부했습니다.</translation>
    </message>
    <message>
        <source>The device &quot;%1&quot; shows a certificate that no known authority signed.
SHA-256 fingerprint:
%2
Trust this certificate for this device?</source>
        <translation>장치 &quot;%1&quot;의 인증서는 알려진 기관의 서명이 없습니다.
SHA-256 지문:
%2
이 장치에 대해 이 인증서를 신뢰하시겠습니까?</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; could not be kept: %2</source>
        <translation>장치 &quot;%1&quot;의 인증서를 보관할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>%1 Files (*.%1);;All Files (*)</source>
        <translation>%1 파일 (*.%1);;모든 파일 (*)</translation>
    </message>
</context>
<context>
    <name>QDeviceTblView</name>
    <message>
        <source>Add Device</source>
        <translation>장치 추가</translation>
    </message>
    <message>
        <source>Assign New IP</source>
        <translation>새 IP 할당</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>유지 보수</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>재시작</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>공장 초기화</translation>
    </message>
</context>
<context>
    <name>QDeviceTreeView</name>
    <message>
        <source>Model</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>Mac</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Bps</source>
        <translation>Bps</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>해상도</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>코덱</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>녹화</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>전체 화면 닫기</translation>
    </message>
</context>
<context>
    <name>QDiscoveryDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>잠시 기다려 주십시오.</translation>
    </message>
    <message>
        <source>The request could not be sent to these devices:</source>
        <translation>다음 장치에 요청을 보낼 수 없습니다:</translation>
    </message>
    <message>
        <source>There are not enough addresses from %1 on for %2 devices.</source>
        <translation>%1부터 장치 %2대에 쓸 주소가 부족합니다.</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>장치 초기화 %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>장치 재시작 %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>장치 공장 초기화 %1 / %2</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>장치 추가</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>IP Device</source>
        <translation>IP 장치</translation>
    </message>
    <message>
        <source>Onvif Device</source>
        <translation>ONVIF 장치</translation>
    </message>
    <message>
        <source>IP Device v2</source>
        <translation>IP 장치 v2</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>장치 검색</translation>
    </message>
    <message>
        <source>items found.</source>
        <translation>개 항목을 찾았습니다.</translation>
    </message>
</context>
<context>
    <name>QEventDlg</name>
    <message>
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
</context>
<context>
    <name>QEventRegisterDlg</name>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>이벤트 추가</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>스케줄</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>These deleted devices were removed from the event policies that named them:
%1</source>
        <translation>삭제된 다음 장치를 해당 장치를 지정한 이벤트 정책에서 제거했습니다:
%1</translation>
    </message>
</context>
<context>
    <name>QEventTblDelegate</name>
    <message>
        <source>Unknown (%1)</source>
        <translation>알 수 없음 (%1)</translation>
    </message>
</context>
<context>
    <name>QEventTblHeaderView</name>
    <message>
        <source>EVENT IN</source>
        <translation>이벤트 입력</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>이벤트 출력</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>대상</translation>
    </message>
</context>
<context>
    <name>QEventTblView</name>
    <message>
        <source>%1 NVR(s), %2 Camera(s)</source>
        <translation>NVR %1대, 카메라 %2대</translation>
    </message>
    <message>
        <source>%1 NVR(s)</source>
        <translation>NVR %1대</translation>
    </message>
    <message>
        <source>%1 Camera(s)</source>
        <translation>카메라 %1대</translation>
    </message>
    <message>
        <source>%1 - Preset %2</source>
        <translation>%1 - 프리셋 %2</translation>
    </message>
    <message>
        <source>%1 - Monitor %2</source>
        <translation>%1 - 모니터 %2</translation>
    </message>
    <message>
        <source>%1 - Live %2</source>
        <translation>%1 - 라이브 %2</translation>
    </message>
    <message>
        <source>%1 - Trigger %2</source>
        <translation>%1 - 트리거 %2</translation>
    </message>
</context>
<context>
    <name>QEventTypeTblView</name>
    <message>
        <source>NAME</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>전체 이벤트</translation>
    </message>
</context>
<context>
    <name>QFwUpgradeDlg</name>
    <message>
        <source>F/W Upgrade</source>
        <translation>펌웨어 업그레이드</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>These devices are being upgraded already and were left as they are:</source>
        <translation>다음 장치는 이미 업그레이드 중이어서 그대로 두었습니다:</translation>
    </message>
    <message>
        <source>Firmware upgrades are still running. Stop them and close?</source>
        <translation>펌웨어 업그레이드가 아직 진행 중입니다. 중지하고 닫으시겠습니까?</translation>
    </message>
</context>
<context>
    <name>QGlobalConfig</name>
    <message>
        <source>The configuration database %1 cannot be used: %2.</source>
        <translation>설정 데이터베이스 %1을(를) 사용할 수 없습니다: %2.</translation>
    </message>
</context>
<context>
    <name>QGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>그룹 목록</translation>
    </message>
</context>
<context>
    <name>QLoginQuestionDlg</name>
    <message>
        <source>Onvif Discovery</source>
        <translation>ONVIF 검색</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>로그인 ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>Please enter your Login ID</source>
        <translation>로그인 ID를 입력하십시오</translation>
    </message>
</context>
<context>
    <name>QManualRegisterDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>잠시 기다려 주십시오.</translation>
    </message>
    <message>
        <source>Successfully Connected</source>
        <translation>연결에 성공했습니다</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>연결에 실패했습니다.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>사용자 ID 또는 비밀번호가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>지원하지 않는 모델입니다.</translation>
    </message>
    <message>
        <source>Zovero</source>
        <translation>Zovero</translation>
    </message>
    <message>
        <source>The login failed.(unknown error)</source>
        <translation>로그인에 실패했습니다.(알 수 없는 오류)</translation>
    </message>
    <message>
        <source>The device asks for the password without encryption, so it was not sent and the login was not checked. Turn on SSL to check it.</source>
        <translation>장치가 암호화 없이 비밀번호를 요구하므로 비밀번호를 보내지 않았고 로그인을 확인하지 못했습니다. 확인하려면 SSL을 켜십시오.</translation>
    </message>
    <message>
        <source>Please enter Device name.</source>
        <translation>장치 이름을 입력하십시오.</translation>
    </message>
    <message>
        <source>Please enter Zovero User ID.</source>
        <translation>Zovero 사용자 ID를 입력하십시오.</translation>
    </message>
    <message>
        <source>Please enter P2P Peer ID.</source>
        <translation>P2P 피어 ID를 입력하십시오.</translation>
    </message>
    <message>
        <source>Please enter IP address name.</source>
        <translation>IP 주소를 입력하십시오.</translation>
    </message>
    <message>
        <source>Please enter the address</source>
        <translation>주소를 입력하십시오</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>연결에 실패했습니다.</translation>
    </message>
    <message>
        <source>Successfully Loaded</source>
        <translation>불러오기 성공</translation>
    </message>
    <message>
        <source>Failed to obtain device information. Please check the connection information.</source>
        <translation>장치 정보를 가져오지 못했습니다. 연결 정보를 확인하십시오.</translation>
    </message>
    <message>
        <source>Different input port and the device port. Do you want to change?</source>
        <translation>입력한 포트와 장치 포트가 다릅니다. 변경하시겠습니까?</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>장치 종류</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation>HTTP 포트</translation>
    </message>
    <message>
        <source>Https Port</source>
        <translation>HTTPS 포트</translation>
    </message>
    <message>
        <source>Video Port</source>
        <translation>영상 포트</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>로그인 ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>프로토콜</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>고화질 스트림</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>저화질 스트림</translation>
    </message>
    <message>
        <source>Onvif Service URI</source>
        <translation>ONVIF 서비스 URI</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>채널</translation>
    </message>
    <message>
        <source>Use Zovero</source>
        <translation>Zovero 사용</translation>
    </message>
    <message>
        <source>Zovero User ID</source>
        <translation>Zovero 사용자 ID</translation>
    </message>
    <message>
        <source>Search Port</source>
        <translation>검색 포트</translation>
    </message>
    <message>
        <source>Callback Port</source>
        <translation>콜백 포트</translation>
    </message>
    <message>
        <source>High Stream URI</source>
        <translation>고화질 스트림 URI</translation>
    </message>
    <message>
        <source>Low Stream URI</source>
        <translation>저화질 스트림 URI</translation>
    </message>
    <message>
        <source>Recorder</source>
        <translation>녹화기</translation>
    </message>
    <message>
        <source>IP Camera</source>
        <translation>IP 카메라</translation>
    </message>
    <message>
        <source>Onvif Camera</source>
        <translation>ONVIF 카메라</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>Recorder Type A</source>
        <translation>녹화기 유형 A</translation>
    </message>
    <message>
        <source>NVR Camera</source>
        <translation>NVR 카메라</translation>
    </message>
    <message>
        <source>Recorder Type B</source>
        <translation>녹화기 유형 B</translation>
    </message>
    <message>
        <source>Recorder Type C</source>
        <translation>녹화기 유형 C</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>연결 테스트</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>불러오기</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Add device</source>
        <translation>장치 추가</translation>
    </message>
    <message>
        <source>Modify device</source>
        <translation>장치 수정</translation>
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
        <translation>연결 방식</translation>
    </message>
    <message>
        <source>SSL</source>
        <translation>SSL</translation>
    </message>
    <message>
        <source>Not Use</source>
        <translation>사용 안 함</translation>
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
        <translation>피어 ID</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Completed</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>실패</translation>
    </message>
    <message>
        <source>Rename Favorite</source>
        <translation>즐겨찾기 이름 변경</translation>
    </message>
    <message>
        <source>Modify Favorite</source>
        <translation>즐겨찾기 수정</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>스냅샷</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>즉시 재생</translation>
    </message>
    <message>
        <source>Ptz</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>영상 회전</translation>
    </message>
    <message>
        <source>Close Sequence Mode</source>
        <translation>시퀀스 모드 닫기</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>디지털 줌</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>비상 녹화</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>줌 인</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>줌 아웃</translation>
    </message>
    <message>
        <source>Iris Close</source>
        <translation>조리개 닫기</translation>
    </message>
    <message>
        <source>Iris Open</source>
        <translation>조리개 열기</translation>
    </message>
    <message>
        <source>Focus Near</source>
        <translation>초점 가까이</translation>
    </message>
    <message>
        <source>Focus Far</source>
        <translation>초점 멀리</translation>
    </message>
    <message>
        <source>Smart Focus</source>
        <translation>스마트 포커스</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>자동 초점</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>관리</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Fast Backward Play</source>
        <translation>고속 역재생</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>한 프레임 뒤로</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>재생/일시 정지</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>한 프레임 앞으로</translation>
    </message>
    <message>
        <source>Fast Forward Play</source>
        <translation>고속 재생</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>시간 이동</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>The map image file cannot be found.</source>
        <translation>맵 이미지 파일을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>The map image file is larger than 64 MiB.</source>
        <translation>맵 이미지 파일이 64 MiB보다 큽니다.</translation>
    </message>
    <message>
        <source>The map image file cannot be read.</source>
        <translation>맵 이미지 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The map image file is not a picture the map can show.</source>
        <translation>맵 이미지 파일은 맵이 표시할 수 있는 그림이 아닙니다.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>알람</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>모션</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>비디오 손실</translation>
    </message>
    <message>
        <source>Pin-Interest</source>
        <translation>관심 지점</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>비상</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>라인 감지</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>영역 감지</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>부재</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>배회</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>탬퍼링</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>사람 감지</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>침입</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Popup</source>
        <translation>팝업</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>이벤트 스폿</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>트리거</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>소리</translation>
    </message>
    <message>
        <source>NotificationPopUp</source>
        <translation>알림 팝업</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>영상</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>음성 인식</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>부팅 시</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>네트워크 끊김</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VA 모션</translation>
    </message>
    <message>
        <source>VA LineCount</source>
        <translation>VA 라인 카운트</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>VA 나감</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>VA 사라짐</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>VA 부재</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>VA 추적</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>VA 횡단</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>VA 방치</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>VA 제거</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>VA 진입</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>VA 알람</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>VA 구역</translation>
    </message>
    <message>
        <source>VA Rule</source>
        <translation>VA 규칙</translation>
    </message>
    <message>
        <source>VA Scnchg</source>
        <translation>VA 장면 변화</translation>
    </message>
    <message>
        <source>VA Unfoc</source>
        <translation>VA 초점 이탈</translation>
    </message>
    <message>
        <source>VA Tampering</source>
        <translation>VA 탬퍼링</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>VA 라인</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>VA 영역</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>VA 색상</translation>
    </message>
    <message>
        <source>Unknown Event</source>
        <translation>알 수 없는 이벤트</translation>
    </message>
    <message>
        <source>Caustion: %1</source>
        <translation>주의: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>경고: %1</translation>
    </message>
    <message>
        <source>Normal: %1</source>
        <translation>정상: %1</translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation>로그: %1</translation>
    </message>
    <message>
        <source>Alarm1(Camera)</source>
        <translation>알람1(카메라)</translation>
    </message>
    <message>
        <source>Alarm2(Camera)</source>
        <translation>알람2(카메라)</translation>
    </message>
    <message>
        <source>VA Field</source>
        <translation>VA 영역</translation>
    </message>
    <message>
        <source>Audio Detection</source>
        <translation>오디오 감지</translation>
    </message>
    <message>
        <source>VA Intrusion</source>
        <translation>VA 침입</translation>
    </message>
    <message>
        <source>VA Loitering</source>
        <translation>VA 배회</translation>
    </message>
    <message>
        <source>VA Human Detect</source>
        <translation>VA 사람 감지</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>VideoLoss</source>
        <translation>비디오 손실</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>화염 감지</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>HDD 오류</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>탬퍼링</translation>
    </message>
    <message>
        <source>Alarm3(Camera)</source>
        <translation>알람3(카메라)</translation>
    </message>
    <message>
        <source>Alarm4(Camera)</source>
        <translation>알람4(카메라)</translation>
    </message>
    <message>
        <source>Alarm(Recorder)</source>
        <translation>알람(녹화기)</translation>
    </message>
    <message>
        <source>Message Popup</source>
        <translation>메시지 팝업</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>와이퍼</translation>
    </message>
    <message>
        <source>Washer</source>
        <translation>워셔</translation>
    </message>
</context>
<context>
    <name>QPXTDateTimePickWidget</name>
    <message>
        <source>DST</source>
        <translation>서머타임</translation>
    </message>
</context>
<context>
    <name>QSearchTblView</name>
    <message>
        <source>TIME</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>이벤트</translation>
    </message>
    <message>
        <source>BILL</source>
        <translation>영수증</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>PRESET NAME</source>
        <translation>프리셋 이름</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>TOUR NAME</source>
        <translation>투어 이름</translation>
    </message>
    <message>
        <source>DURATION(S)</source>
        <translation>지속 시간(초)</translation>
    </message>
    <message>
        <source>DATE TIME</source>
        <translation>날짜 시간</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>사용자</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>로그</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>내용</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>이벤트 출력</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>대상</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>전체 화면 닫기</translation>
    </message>
</context>
<context>
    <name>QSetupDeviceTreeListModel</name>
    <message>
        <source>- Monitor #%1</source>
        <translation>- 모니터 #%1</translation>
    </message>
    <message>
        <source>- CH #%1</source>
        <translation>- CH #%1</translation>
    </message>
    <message>
        <source>Ch #%1 - Strm #%2</source>
        <translation>CH #%1 - 스트림 #%2</translation>
    </message>
    <message>
        <source>Stream%1</source>
        <translation>스트림%1</translation>
    </message>
</context>
<context>
    <name>QStandardItemModel</name>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
</context>
<context>
    <name>QTreeView</name>
    <message>
        <source>MODEL</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>VER</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Modify Device</source>
        <translation>장치 수정</translation>
    </message>
    <message>
        <source>Delete Device</source>
        <translation>장치 삭제</translation>
    </message>
    <message>
        <source>Check Device</source>
        <translation>장치 확인</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>유지 보수</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>계정 변경</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>빠른 보기</translation>
    </message>
    <message>
        <source>F/W Upgrade</source>
        <translation>펌웨어 업그레이드</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>장치 웹 페이지 열기</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>재시작</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>공장 초기화</translation>
    </message>
</context>
<context>
    <name>QUpgradeTblView</name>
    <message>
        <source>NAME</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>진행률</translation>
    </message>
</context>
<context>
    <name>QUserAuthorityDlg</name>
    <message>
        <source>you have to choice one of &quot;live&quot; or &quot;playback&quot; or &quot;status&quot;.</source>
        <translation>&quot;라이브&quot;, &quot;재생&quot;, &quot;상태&quot; 중 하나를 선택해야 합니다.</translation>
    </message>
</context>
<context>
    <name>QUserDeviceDlg</name>
    <message>
        <source>Selected device list</source>
        <translation>선택한 장치 목록</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the User</source>
        <translation>사용자에게 추가할 장치를 선택하십시오</translation>
    </message>
</context>
<context>
    <name>QUserDeviceGroupDlg</name>
    <message>
        <source>Selected device group list</source>
        <translation>선택한 장치 그룹 목록</translation>
    </message>
    <message>
        <source>Please select the device group you want to add to the User</source>
        <translation>사용자에게 추가할 장치 그룹을 선택하십시오</translation>
    </message>
</context>
<context>
    <name>QUserDlg</name>
    <message>
        <source>Group</source>
        <translation>그룹</translation>
    </message>
</context>
<context>
    <name>QUserEditDialog</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>QUserFavoriteDlg</name>
    <message>
        <source>Selected favorite list</source>
        <translation>선택한 즐겨찾기 목록</translation>
    </message>
    <message>
        <source>Please select the Favorite you want to add to the User</source>
        <translation>사용자에게 추가할 즐겨찾기를 선택하십시오</translation>
    </message>
</context>
<context>
    <name>QUserGroupNameDlg</name>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>등급</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>관리자</translation>
    </message>
    <message>
        <source>User</source>
        <translation>사용자</translation>
    </message>
    <message>
        <source>Empty name field.</source>
        <translation>이름이 비어 있습니다.</translation>
    </message>
    <message>
        <source>The user group name is already in use.</source>
        <translation>이미 사용 중인 사용자 그룹 이름입니다.</translation>
    </message>
</context>
<context>
    <name>QUserGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>그룹 목록</translation>
    </message>
</context>
<context>
    <name>QUserNameDlg</name>
    <message>
        <source>Empty name field.</source>
        <translation>이름이 비어 있습니다.</translation>
    </message>
    <message>
        <source>Empty login id field.</source>
        <translation>로그인 ID가 비어 있습니다.</translation>
    </message>
    <message>
        <source>The user ID is already in use.</source>
        <translation>이미 사용 중인 사용자 ID입니다.</translation>
    </message>
    <message>
        <source> Empty password &amp; confirm field.</source>
        <translation> 비밀번호와 확인이 비어 있습니다.</translation>
    </message>
    <message>
        <source> The password confirmation does not match.</source>
        <translation> 비밀번호 확인이 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>그룹</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>로그인 ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>The password could not be stored.</source>
        <translation>비밀번호를 저장할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>QUserPickPage</name>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
</context>
<context>
    <name>QUserRegisterDlg</name>
    <message>
        <source>Add User</source>
        <translation>사용자 추가</translation>
    </message>
    <message>
        <source>User Modify</source>
        <translation>사용자 수정</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected user group(s)?</source>
        <translation>선택한 사용자 그룹을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>The selected user group can not be deleted. (Including the current login user information)</source>
        <translation>선택한 사용자 그룹은 삭제할 수 없습니다. (현재 로그인한 사용자 포함)</translation>
    </message>
    <message>
        <source>You can not delete a selected group(Administrator).</source>
        <translation>선택한 그룹(관리자)은 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>Choose the user you want to edit.</source>
        <translation>편집할 사용자를 선택하십시오.</translation>
    </message>
    <message>
        <source>This user is not included in the user group.</source>
        <translation>이 사용자는 어느 사용자 그룹에도 속하지 않습니다.</translation>
    </message>
    <message>
        <source>These users could not be saved; check that no other user has their user ID:
%1</source>
        <translation>다음 사용자를 저장할 수 없습니다. 다른 사용자가 같은 사용자 ID를 쓰고 있지 않은지 확인하십시오:
%1</translation>
    </message>
</context>
<context>
    <name>QuickViewDlg</name>
    <message>
        <source>Quick View</source>
        <translation>빠른 보기</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>고화질 스트림</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>저화질 스트림</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::AboutDlg</name>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DecoderPanel</name>
    <message>
        <source>Layout Setting</source>
        <translation>레이아웃 설정</translation>
    </message>
    <message>
        <source>Audio Output</source>
        <translation>오디오 출력</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>알람 출력</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>파일 불러오기</translation>
    </message>
    <message>
        <source>The file name is longer than the decoder can take.</source>
        <translation>파일 이름이 디코더가 받을 수 있는 길이보다 깁니다.</translation>
    </message>
    <message>
        <source>%1 did not accept the file.</source>
        <translation>%1이(가) 파일을 받지 않았습니다.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>Are you sure you want to channel assign?</source>
        <translation>채널을 할당하시겠습니까?</translation>
    </message>
    <message>
        <source>%1 did not accept the channel assignment.</source>
        <translation>%1이(가) 채널 할당을 받지 않았습니다.</translation>
    </message>
    <message>
        <source>The address of %1 is not an IPv4 address the decoder can use.</source>
        <translation>%1의 주소는 디코더가 쓸 수 있는 IPv4 주소가 아닙니다.</translation>
    </message>
    <message>
        <source>The login of %1 is longer than the decoder can take.</source>
        <translation>%1의 로그인 정보가 디코더가 받을 수 있는 길이보다 깁니다.</translation>
    </message>
    <message>
        <source>A stream address of %1 is longer than the decoder can take.</source>
        <translation>%1의 스트림 주소가 디코더가 받을 수 있는 길이보다 깁니다.</translation>
    </message>
    <message>
        <source>%1 Channel</source>
        <translation>%1 채널</translation>
    </message>
    <message>
        <source>Alarm Out %1</source>
        <translation>알람 출력 %1</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DispPanel</name>
    <message>
        <source>Merge</source>
        <translation>병합</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>병합 해제</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>레이아웃 저장</translation>
    </message>
    <message>
        <source>Cancel Layout</source>
        <translation>레이아웃 취소</translation>
    </message>
    <message>
        <source>The layout could not be saved.</source>
        <translation>레이아웃을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>You are using %1 Layout currently. Are you sure that you want to delete the selected layout?</source>
        <translation>현재 %1 레이아웃을 사용 중입니다. 선택한 레이아웃을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected layout?</source>
        <translation>선택한 레이아웃을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>The layout could not be deleted.</source>
        <translation>레이아웃을 삭제할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::EventPanel</name>
    <message>
        <source>Snap List</source>
        <translation>스냅 목록</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>전체 화면</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LPRPanel</name>
    <message>
        <source>No connected device.</source>
        <translation>연결된 장치가 없습니다.</translation>
    </message>
    <message>
        <source>The data does not exist</source>
        <translation>데이터가 없습니다</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LivePanel</name>
    <message>
        <source>Save As</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>파노라마</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2 파노라마</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>메인 + 3분할</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4분할</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>파노라마 + 2분할</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>메인 + 8분할</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>어안 필터</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>천장</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>벽</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>비상 녹화</translation>
    </message>
    <message>
        <source>VCA Overlay</source>
        <translation>VCA 오버레이</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>규칙</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>객체</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>즉시 재생</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1분</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2분</translation>
    </message>
    <message>
        <source>3 Minutes</source>
        <translation>3분</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5분</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10분</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30분</translation>
    </message>
    <message>
        <source>60 Minutes</source>
        <translation>60분</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ 제어</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>프리셋 저장</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>프리셋 이동</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>투어 실행</translation>
    </message>
    <message>
        <source>Close PTZ Control</source>
        <translation>PTZ 제어 닫기</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>시간 이동</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>스냅샷</translation>
    </message>
    <message>
        <source>Close Instant Playback</source>
        <translation>즉시 재생 닫기</translation>
    </message>
    <message>
        <source>Are you sure you want to stop recording?</source>
        <translation>녹화를 중지하시겠습니까?</translation>
    </message>
    <message>
        <source>%1 Preset</source>
        <translation>프리셋 %1</translation>
    </message>
    <message>
        <source>%1 Tour</source>
        <translation>투어 %1</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LogPanel</name>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>User</source>
        <translation>사용자</translation>
    </message>
    <message>
        <source>All System Log</source>
        <translation>전체 시스템 로그</translation>
    </message>
    <message>
        <source>All Device Log</source>
        <translation>전체 장치 로그</translation>
    </message>
    <message>
        <source>All User Log</source>
        <translation>전체 사용자 로그</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>End</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>CSV 내보내기</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>Invalid search time </source>
        <translation>검색 시간이 올바르지 않습니다 </translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>csv 파일 (*.csv)</translation>
    </message>
    <message>
        <source>The log could not be read.</source>
        <translation>로그를 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>Screen of the last session</source>
        <translation>지난 세션의 화면</translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>device log</comment>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>device log</comment>
        <translation>연결 끊김</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MainPanel</name>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>사용자 ID 또는 비밀번호가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>Program UnLock</source>
        <translation>프로그램 잠금 해제</translation>
    </message>
    <message>
        <source>Program Lock</source>
        <translation>프로그램 잠금</translation>
    </message>
    <message>
        <source>Are you sure you want to last session restore?</source>
        <translation>마지막 세션을 복원하시겠습니까?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>잠시 기다려 주십시오.</translation>
    </message>
    <message>
        <source>These changes could not be stored:</source>
        <translation>다음 변경 사항을 저장할 수 없습니다:</translation>
    </message>
    <message>
        <source>The changes are still being applied.</source>
        <translation>변경 사항을 아직 적용하는 중입니다.</translation>
    </message>
    <message>
        <source>the configuration database could not be written (%1)</source>
        <translation>설정 데이터베이스에 쓸 수 없습니다 (%1)</translation>
    </message>
    <message>
        <source>the changes could not be committed (%1)</source>
        <translation>변경 사항을 확정할 수 없습니다 (%1)</translation>
    </message>
    <message>
        <source>Nothing of these changes was stored; the configuration is as it was.</source>
        <translation>이 변경 사항은 하나도 저장되지 않았습니다. 설정은 그대로입니다.</translation>
    </message>
    <message>
        <source>%1 could not be added</source>
        <translation>%1을(를) 추가할 수 없습니다</translation>
    </message>
    <message>
        <source>%1 has no recorder</source>
        <translation>%1에 녹화기가 없습니다</translation>
    </message>
    <message>
        <source>%1 could not be stored</source>
        <translation>%1을(를) 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>%1 could not be removed</source>
        <translation>%1을(를) 제거할 수 없습니다</translation>
    </message>
    <message>
        <source>a map item of %1 could not be removed</source>
        <translation>%1의 맵 항목을 제거할 수 없습니다</translation>
    </message>
    <message>
        <source>group %1 could not be removed</source>
        <translation>그룹 %1을(를) 제거할 수 없습니다</translation>
    </message>
    <message>
        <source>group %1 could not be stored</source>
        <translation>그룹 %1을(를) 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>user group %1 could not be removed</source>
        <translation>사용자 그룹 %1을(를) 제거할 수 없습니다</translation>
    </message>
    <message>
        <source>user group %1 could not be stored</source>
        <translation>사용자 그룹 %1을(를) 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>user %1 could not be removed</source>
        <translation>사용자 %1을(를) 제거할 수 없습니다</translation>
    </message>
    <message>
        <source>user %1 could not be stored</source>
        <translation>사용자 %1을(를) 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>an event policy could not be removed</source>
        <translation>이벤트 정책을 제거할 수 없습니다</translation>
    </message>
    <message>
        <source>an event policy could not be stored</source>
        <translation>이벤트 정책을 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>Users were changed: please log in again.</source>
        <translation>사용자가 변경되었습니다. 다시 로그인하세요.</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MapPanelBottom</name>
    <message>
        <source>SnapShot</source>
        <translation>스냅샷</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>이전 페이지</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>다음 페이지</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>레이아웃</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>모두 닫기</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>다른 이름으로 저장</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::PlaybackPanel</name>
    <message>
        <source>Sound</source>
        <translation>소리</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>스냅샷</translation>
    </message>
    <message>
        <source>Export Status</source>
        <translation>내보내기 상태</translation>
    </message>
    <message>
        <source>USE DST</source>
        <translation>서머타임 사용</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>이전 페이지</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>다음 페이지</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>레이아웃</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>모두 연결 해제</translation>
    </message>
    <message>
        <source>Move first</source>
        <translation>처음으로</translation>
    </message>
    <message>
        <source>Fast rewind</source>
        <translation>빨리 되감기</translation>
    </message>
    <message>
        <source>play</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation>빨리 감기</translation>
    </message>
    <message>
        <source>Move last</source>
        <translation>끝으로</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>한 프레임 뒤로</translation>
    </message>
    <message>
        <source>Step change</source>
        <translation>단계 변경</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>한 프레임 앞으로</translation>
    </message>
    <message>
        <source>1 Frame</source>
        <translation>1 프레임</translation>
    </message>
    <message>
        <source>5 Second</source>
        <translation>5초</translation>
    </message>
    <message>
        <source>10 Second</source>
        <translation>10초</translation>
    </message>
    <message>
        <source>30 Second</source>
        <translation>30초</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1분</translation>
    </message>
    <message>
        <source>5 Minute</source>
        <translation>5분</translation>
    </message>
    <message>
        <source>10 Minute</source>
        <translation>10분</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>파노라마</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2 파노라마</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>메인 + 3분할</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4분할</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>파노라마 + 2분할</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>메인 + 8분할</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>영상 회전</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>디지털 줌</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>화면 비율</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>전체 화면 닫기</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>디지털 줌 닫기</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0도</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>시계 방향 90도</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>시계 방향 180도</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>반시계 방향 90도</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>반시계 방향 180도</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>영상 회전 닫기</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>어안 필터</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>천장</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>벽</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::QStreamPanel</name>
    <message>
        <source>Mic Volume</source>
        <translation>마이크 음량</translation>
    </message>
    <message>
        <source>Audio Volume</source>
        <translation>오디오 음량</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>스냅샷</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>이벤트 스폿</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>레이아웃</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>모두 연결 해제</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>이전 페이지</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>다음 페이지</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>영상 회전</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>디지털 줌</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>화면 비율</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>장치 웹 페이지 열기</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>전체 화면 닫기</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>디지털 줌 닫기</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0도</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>시계 방향 90도</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>시계 방향 180도</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>반시계 방향 90도</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>반시계 방향 180도</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>영상 회전 닫기</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>tile state</comment>
        <translation>연결 끊김</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::StatusPanel</name>
    <message>
        <source>All Devices</source>
        <translation>전체 장치</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 끊김</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>연결 중</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>녹화 중</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>CSV 내보내기</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>csv 파일 (*.csv)</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabBar</name>
    <message>
        <source>Merge</source>
        <translation>병합</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>병합 해제</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>레이아웃 저장</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabWidget</name>
    <message>
        <source>Close Display</source>
        <translation>화면 닫기</translation>
    </message>
    <message>
        <source>Add Live</source>
        <translation>라이브 추가</translation>
    </message>
    <message>
        <source>Add Playback</source>
        <translation>재생 추가</translation>
    </message>
    <message>
        <source>Add Status</source>
        <translation>상태 추가</translation>
    </message>
    <message>
        <source>Add Log</source>
        <translation>로그 추가</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>맵 추가</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>이벤트 추가</translation>
    </message>
    <message>
        <source>Add DEC</source>
        <translation>DEC 추가</translation>
    </message>
    <message>
        <source>Add LPR</source>
        <translation>LPR 추가</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>라이브 %1</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>맵</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>로그</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>이벤트</translation>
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
        <translation>라이브 화면을 더 추가할 수 없습니다</translation>
    </message>
    <message>
        <source>No More Playback Display can be added</source>
        <translation>재생 화면을 더 추가할 수 없습니다</translation>
    </message>
    <message>
        <source>No More Map Display can be added</source>
        <translation>맵 화면을 더 추가할 수 없습니다</translation>
    </message>
    <message>
        <source>No More Decoder Display can be added</source>
        <translation>디코더 화면을 더 추가할 수 없습니다</translation>
    </message>
    <message>
        <source>No More Status Display can be added</source>
        <translation>상태 화면을 더 추가할 수 없습니다</translation>
    </message>
    <message>
        <source>No More Log Display can be added</source>
        <translation>로그 화면을 더 추가할 수 없습니다</translation>
    </message>
    <message>
        <source>No More Event Display can be added</source>
        <translation>이벤트 화면을 더 추가할 수 없습니다</translation>
    </message>
    <message>
        <source>No More LPR Display can be added</source>
        <translation>LPR 화면을 더 추가할 수 없습니다</translation>
    </message>
    <message>
        <source>tab close</source>
        <translation>탭 닫기</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TitlebarEx</name>
    <message>
        <source>Login</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>잠금</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>환경 설정</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>UnLock</source>
        <translation>잠금 해제</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>사용자 ID 또는 비밀번호가 올바르지 않습니다</translation>
    </message>
</context>
<context>
    <name>Ruridure</name>
    <message>
        <source>The skin library %1 cannot be loaded: %2</source>
        <translation>스킨 라이브러리 %1을(를) 불러올 수 없습니다: %2</translation>
    </message>
    <message>
        <source>Initialization of Data...</source>
        <translation>데이터 초기화 중...</translation>
    </message>
    <message>
        <source>Initialization of Modules...</source>
        <translation>모듈 초기화 중...</translation>
    </message>
    <message>
        <source>Initialization of GUI...</source>
        <translation>화면 초기화 중...</translation>
    </message>
    <message>
        <source>Initialization of Internal Process...</source>
        <translation>내부 처리 초기화 중...</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>프로그램을 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>Do you want unlock?</source>
        <translation>잠금을 해제하시겠습니까?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>잠시 기다려 주십시오.</translation>
    </message>
    <message>
        <source>Networkloss - Device : %1(%2)</source>
        <translation>네트워크 끊김 - 장치 : %1(%2)</translation>
    </message>
    <message>
        <source>Videoloss - Device : %1(%2)</source>
        <translation>비디오 손실 - 장치 : %1(%2)</translation>
    </message>
    <message>
        <source>HDD Error - Device : %1(%2)</source>
        <translation>HDD 오류 - 장치 : %1(%2)</translation>
    </message>
    <message>
        <source>Tampering - Device : %1(%2)</source>
        <translation>탬퍼링 - 장치 : %1(%2)</translation>
    </message>
    <message>
        <source>Flame Detection - Device : %1(%2)</source>
        <translation>화염 감지 - 장치 : %1(%2)</translation>
    </message>
    <message>
        <source>Failed to create recording file.[%1]</source>
        <translation>녹화 파일을 만들지 못했습니다.[%1]</translation>
    </message>
    <message>
        <source>Not enough space to record. You need free space of minimum 100Mbytes.[%1]</source>
        <translation>녹화할 공간이 부족합니다. 최소 100MB의 여유 공간이 필요합니다.[%1]</translation>
    </message>
    <message>
        <source>Abnormally device is disconnected.[%1]</source>
        <translation>장치 연결이 비정상적으로 끊어졌습니다.[%1]</translation>
    </message>
    <message>
        <source>Emergency record is supported up to 16 channels.</source>
        <translation>비상 녹화는 16채널까지 지원합니다.</translation>
    </message>
    <message>
        <source>The device is exited due to timeout.</source>
        <translation>시간 초과로 장치가 종료되었습니다.</translation>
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
        <translation>%1이(가) 이미 있습니다.
바꾸시겠습니까?</translation>
    </message>
</context>
<context>
    <name>SelectDeviceDialog</name>
    <message>
        <source>Device List</source>
        <translation>장치 목록</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>SelectTblDelegate</name>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
</context>
<context>
    <name>SystemLog</name>
    <message>
        <source>SYSTEM START</source>
        <translation>시스템 시작</translation>
    </message>
    <message>
        <source>SYSTEM CLOSE</source>
        <translation>시스템 종료</translation>
    </message>
    <message>
        <source>SETUP CHANGED</source>
        <translation>설정 변경</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>환경 설정 변경</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN</source>
        <translation>시스템 로그인</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN FAILED</source>
        <translation>시스템 로그인 실패</translation>
    </message>
    <message>
        <source>SYSTEM LOGOUT</source>
        <translation>시스템 로그아웃</translation>
    </message>
    <message>
        <source>SYSTEM LOCK</source>
        <translation>시스템 잠금</translation>
    </message>
    <message>
        <source>SYSTEM UNLOCK</source>
        <translation>시스템 잠금 해제</translation>
    </message>
    <message>
        <source>SYSTEM LOCK FAILED</source>
        <translation>시스템 잠금 실패</translation>
    </message>
</context>
<context>
    <name>TimeLineGraphicsScene</name>
    <message>
        <source>&amp;Delete</source>
        <translation>삭제(&amp;D)</translation>
    </message>
    <message>
        <source>Bookmark #%1</source>
        <translation>북마크 #%1</translation>
    </message>
</context>
<context>
    <name>UI::AddMapDialog</name>
    <message>
        <source>Add Map</source>
        <translation>맵 추가</translation>
    </message>
    <message>
        <source>Map Group :</source>
        <translation>맵 그룹 :</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>이름 :</translation>
    </message>
    <message>
        <source>Map Image File</source>
        <translation>맵 이미지 파일</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>이미지 :</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Image</source>
        <translation>이미지를 끌어다 놓기</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Please insert map name</source>
        <translation>맵 이름을 입력하십시오</translation>
    </message>
    <message>
        <source>Please select map image</source>
        <translation>맵 이미지를 선택하십시오</translation>
    </message>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
</context>
<context>
    <name>UI::AddMapGroupDialog</name>
    <message>
        <source>Add Map Group</source>
        <translation>맵 그룹 추가</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Please insert map-group name</source>
        <translation>맵 그룹 이름을 입력하십시오</translation>
    </message>
</context>
<context>
    <name>UI::AddMapItemGroupDialog</name>
    <message>
        <source>Add Item Group</source>
        <translation>항목 그룹 추가</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>그룹 이름</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>그룹 색상</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Please insert group name</source>
        <translation>그룹 이름을 입력하십시오</translation>
    </message>
</context>
<context>
    <name>UI::DXAULogInDlg</name>
    <message>
        <source>DXAU Login</source>
        <translation>DXAU 로그인</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>로그인 ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Please Insert another user ID or Password.</source>
        <translation>다른 사용자 ID 또는 비밀번호를 입력하십시오.</translation>
    </message>
</context>
<context>
    <name>UI::PxDECTreeView</name>
    <message>
        <source>Decoder</source>
        <translation>디코더</translation>
    </message>
    <message>
        <source>Channel Reset</source>
        <translation>채널 초기화</translation>
    </message>
    <message>
        <source>The decoder is still busy with a channel reset.</source>
        <translation>디코더가 아직 채널을 초기화하는 중입니다.</translation>
    </message>
    <message>
        <source>The channel reset failed.</source>
        <translation>채널 초기화에 실패했습니다.</translation>
    </message>
</context>
<context>
    <name>UI::PxDeviceTreeView</name>
    <message>
        <source>Please wait.</source>
        <translation>잠시 기다려 주십시오.</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Device Connect</source>
        <translation>장치 연결</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>장치 연결 해제</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>장치 웹 페이지 열기</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>이름 변경</translation>
    </message>
    <message>
        <source>QuickView</source>
        <translation>빠른 보기</translation>
    </message>
    <message>
        <source>Rename failed.</source>
        <translation>이름을 변경하지 못했습니다.</translation>
    </message>
    <message>
        <source>Rename Device</source>
        <translation>장치 이름 변경</translation>
    </message>
    <message>
        <source>Rename Success.</source>
        <translation>이름을 변경했습니다.</translation>
    </message>
    <message>
        <source>Rename failed. already has same name</source>
        <translation>이름을 변경하지 못했습니다. 같은 이름이 있습니다</translation>
    </message>
    <message>
        <source>The device order could not be saved.</source>
        <translation>장치 순서를 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>스마트 검색</translation>
    </message>
    <message>
        <source>Loading~</source>
        <translation>불러오는 중~</translation>
    </message>
</context>
<context>
    <name>UI::PxEventListView</name>
    <message>
        <source>Live</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>전체 화면 닫기</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>이벤트</translation>
    </message>
    <message>
        <source>EVENTOUT</source>
        <translation>이벤트 출력</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>대상</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>시간</translation>
    </message>
</context>
<context>
    <name>UI::PxFavoriteTreeView</name>
    <message>
        <source>Execution</source>
        <translation>실행</translation>
    </message>
    <message>
        <source>Default Execution Setting</source>
        <translation>기본 실행 설정</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>이름 변경</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation>레이아웃 추가</translation>
    </message>
    <message>
        <source>Over All</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>레이아웃</translation>
    </message>
    <message>
        <source>Layout Sequence</source>
        <translation>레이아웃 시퀀스</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>즐겨찾기를 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The favorite could not be deleted.</source>
        <translation>즐겨찾기를 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>The favorite order could not be saved.</source>
        <translation>즐겨찾기 순서를 저장할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>UI::PxGroupTreeView</name>
    <message>
        <source>Device Connect</source>
        <translation>장치 연결</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>장치 연결 해제</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>그룹</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>패널 최대 채널 수 초과</translation>
    </message>
    <message>
        <source>The group could not be saved.</source>
        <translation>그룹을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The groups could not be saved.</source>
        <translation>그룹을 저장할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>UI::PxMapTreeView</name>
    <message>
        <source>Add Map Group</source>
        <translation>맵 그룹 추가</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>맵 추가</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>맵</translation>
    </message>
    <message>
        <source>The map could not be deleted.</source>
        <translation>맵을 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>The map group could not be stored.</source>
        <translation>맵 그룹을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The map could not be stored.</source>
        <translation>맵을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The maps could not be saved.</source>
        <translation>맵을 저장할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>UI::QAddFavoriteDialog</name>
    <message>
        <source>Add Favorite</source>
        <translation>즐겨찾기 추가</translation>
    </message>
    <message>
        <source>Run as startup default</source>
        <translation>시작 시 기본 실행</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>레이아웃 추가</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceChildeFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>레이아웃 추가</translation>
    </message>
    <message>
        <source>Dwell(sec)</source>
        <translation>유지 시간(초)</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceFavoriteDialog</name>
    <message>
        <source>Add Layout Sequence</source>
        <translation>레이아웃 시퀀스 추가</translation>
    </message>
</context>
<context>
    <name>UI::QDECLoadFileDialog</name>
    <message>
        <source>Load File</source>
        <translation>파일 불러오기</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD 카드</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Please select a file.</source>
        <translation>파일을 선택하십시오.</translation>
    </message>
</context>
<context>
    <name>UI::QEasyInstallLogin</name>
    <message>
        <source>Smart Discovery</source>
        <translation>스마트 검색</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>로그인 ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Invalid Device Address</source>
        <translation>장치 주소가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>사용자 ID 또는 비밀번호가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>Device Connect Failed</source>
        <translation>장치에 연결하지 못했습니다</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password.</source>
        <translation>ID 또는 비밀번호를 입력하십시오.</translation>
    </message>
</context>
<context>
    <name>UI::QEventDeviceListDialog</name>
    <message>
        <source>Device List</source>
        <translation>장치 목록</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>UI::QEventERecordDialog</name>
    <message>
        <source>Emergency Record</source>
        <translation>비상 녹화</translation>
    </message>
</context>
<context>
    <name>UI::QEventEventSpotDialog</name>
    <message>
        <source>Event Spot</source>
        <translation>이벤트 스폿</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>유지시간</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>창</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1초</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>라이브 %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventPTZPresetDialog</name>
    <message>
        <source>PTZ Preset</source>
        <translation>PTZ 프리셋</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>프리셋</translation>
    </message>
    <message>
        <source>Preset %1</source>
        <translation>프리셋 %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventPopupWindowSettingDialog</name>
    <message>
        <source>Popup Window</source>
        <translation>팝업 창</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>유지시간</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>모니터</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1초</translation>
    </message>
    <message>
        <source>%1 Monitor(P)</source>
        <translation>%1 모니터(P)</translation>
    </message>
    <message>
        <source>%1 Monitor</source>
        <translation>%1 모니터</translation>
    </message>
</context>
<context>
    <name>UI::QEventRadioDialog</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>UI::QEventScheduleTableView</name>
    <message>
        <source>ALL</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>MON</source>
        <translation>월</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>화</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>수</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>목</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>금</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>토</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>일</translation>
    </message>
</context>
<context>
    <name>UI::QEventSoundDialog</name>
    <message>
        <source>Sound</source>
        <translation>소리</translation>
    </message>
    <message>
        <source>Select Sound file</source>
        <translation>소리 파일 선택</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>USER MODE</source>
        <translation>사용자 모드</translation>
    </message>
    <message>
        <source>wav files (*.wav);;All files (*)</source>
        <translation>wav 파일 (*.wav);;모든 파일 (*)</translation>
    </message>
</context>
<context>
    <name>UI::QEventTargetDialog</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>UI::QEventTriggerDialog</name>
    <message>
        <source>Trigger</source>
        <translation>트리거</translation>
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
        <translation>트리거</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAFieldDialog</name>
    <message>
        <source>VA Field</source>
        <translation>VA 영역</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>모두</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>진입</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>나감</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>나타남</translation>
    </message>
    <message>
        <source>Disappear</source>
        <translation>사라짐</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAIntrusionDialog</name>
    <message>
        <source>VA Intrusion</source>
        <translation>VA 침입</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>모두</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>진입</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>나감</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>나타남</translation>
    </message>
</context>
<context>
    <name>UI::QEventVALineDialog</name>
    <message>
        <source>VA Line</source>
        <translation>VA 라인</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>모두</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>시계 방향</translation>
    </message>
    <message>
        <source>CounterClockwise</source>
        <translation>반시계 방향</translation>
    </message>
</context>
<context>
    <name>UI::QFavoriteDialogBase</name>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Please log in to save a favorite.</source>
        <translation>즐겨찾기를 저장하려면 로그인하십시오.</translation>
    </message>
    <message>
        <source>The same favorite name is already existing. Please use a different name of the favorite.</source>
        <translation>같은 이름의 즐겨찾기가 이미 있습니다. 다른 이름을 사용하십시오.</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>즐겨찾기를 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>insert favorite name</source>
        <translation>즐겨찾기 이름을 입력하십시오</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDevice</name>
    <message>
        <source>Status check</source>
        <translation>상태 확인</translation>
    </message>
    <message>
        <source>Multi stream setup</source>
        <translation>멀티 스트림 설정</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>Buffering</source>
        <translation>버퍼링</translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation>10초</translation>
    </message>
    <message>
        <source>20 sec</source>
        <translation>20초</translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation>30초</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1분</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2분</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5분</translation>
    </message>
    <message>
        <source>Auto stream</source>
        <translation>자동 스트림</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>1번 스트림</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>2번 스트림</translation>
    </message>
    <message>
        <source>Not Used</source>
        <translation>사용 안 함</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>사용</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDialog</name>
    <message>
        <source>Preference</source>
        <translation>환경 설정</translation>
    </message>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>화면</translation>
    </message>
    <message>
        <source>User</source>
        <translation>사용자</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>로그</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>비상 녹화</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>맵</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>스냅샷</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>영상</translation>
    </message>
    <message>
        <source>Storage Path</source>
        <translation>저장 경로</translation>
    </message>
    <message>
        <source>%1: %2 - %3</source>
        <translation>%1: %2 - %3</translation>
    </message>
    <message>
        <source>no folder is chosen.</source>
        <translation>폴더를 선택하지 않았습니다.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1은(는) 폴더가 아닙니다.</translation>
    </message>
    <message>
        <source>the folder %1 does not exist.</source>
        <translation>폴더 %1이(가) 없습니다.</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>자동 복원</translation>
    </message>
    <message>
        <source>enter minutes from 1 to 60.</source>
        <translation>1에서 60 사이의 분을 입력하십시오.</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>이벤트 시간 (초)</translation>
    </message>
    <message>
        <source>enter seconds from 1 to 3600.</source>
        <translation>1에서 3600 사이의 초를 입력하십시오.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created.</source>
        <translation>폴더 %1을(를) 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written.</source>
        <translation>폴더 %1에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>The preferences could not be saved to %1.</source>
        <translation>환경 설정을 %1에 저장할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDisplay</name>
    <message>
        <source>OSD display</source>
        <translation>OSD 표시</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Record status</source>
        <translation>녹화 상태</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>날짜와 시간</translation>
    </message>
    <message>
        <source>Camera name</source>
        <translation>카메라 이름</translation>
    </message>
    <message>
        <source>Display Button</source>
        <translation>표시 버튼</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>Event alert</source>
        <translation>이벤트 알림</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>유지시간</translation>
    </message>
    <message>
        <source>3 sec</source>
        <translation>3초</translation>
    </message>
    <message>
        <source>5 sec</source>
        <translation>5초</translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation>10초</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceEmergencyRecord</name>
    <message>
        <source>Storage Path</source>
        <translation>저장 경로</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>Record stream</source>
        <translation>녹화 스트림</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>스트림</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>보관 기간</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>기간</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>1번 스트림</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>2번 스트림</translation>
    </message>
    <message>
        <source>1 minutes</source>
        <translation>1분</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3분</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5분</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10분</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceLog</name>
    <message>
        <source>Log</source>
        <translation>로그</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>보관 기간</translation>
    </message>
    <message>
        <source>Output Count</source>
        <translation>출력 개수</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3개월</translation>
    </message>
    <message>
        <source>4 months</source>
        <translation>4개월</translation>
    </message>
    <message>
        <source>5 months</source>
        <translation>5개월</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6개월</translation>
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
        <translation>이벤트 알림</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>이벤트 시간 (초)</translation>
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
        <translation>날짜 시간 형식</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Modified language will be applied after restarting the program.</source>
        <translation>변경한 언어는 프로그램을 다시 시작한 뒤에 적용됩니다.</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>스냅샷</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>영상</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceUser</name>
    <message>
        <source>Automatic login</source>
        <translation>자동 로그인</translation>
    </message>
    <message>
        <source>Program starts automatically login</source>
        <translation>프로그램 시작 시 자동 로그인</translation>
    </message>
    <message>
        <source>Logout without user confirmation</source>
        <translation>확인 없이 로그아웃</translation>
    </message>
    <message>
        <source>Automatic Lock &amp; logout</source>
        <translation>자동 잠금 및 로그아웃</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>보안</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>자동 복원</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>분</translation>
    </message>
    <message>
        <source>Side Panel Position</source>
        <translation>사이드 패널 위치</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>잠금</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10분</translation>
    </message>
    <message>
        <source>20 min</source>
        <translation>20분</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30분</translation>
    </message>
    <message>
        <source>40 min</source>
        <translation>40분</translation>
    </message>
    <message>
        <source>50 min</source>
        <translation>50분</translation>
    </message>
    <message>
        <source>60 min</source>
        <translation>60분</translation>
    </message>
    <message>
        <source>Level 1</source>
        <translation>레벨 1</translation>
    </message>
    <message>
        <source>Level 2</source>
        <translation>레벨 2</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>왼쪽</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>오른쪽</translation>
    </message>
    <message>
        <source>User: Automatic login needs the account of a logged-in user.</source>
        <translation>사용자: 자동 로그인에는 로그인한 사용자의 계정이 필요합니다.</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLockLogin</name>
    <message>
        <source>Program Lock</source>
        <translation>프로그램 잠금</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>ID 또는 비밀번호를 입력하십시오</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>로그인 ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLogin</name>
    <message>
        <source>Login</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>ID 또는 비밀번호를 입력하십시오</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>로그인 ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanel</name>
    <message>
        <source>Devices</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>스마트 검색</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>그룹</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>맵</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>디코더</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanelSearch</name>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
</context>
<context>
    <name>UI::QRenameDialog</name>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>insert device name</source>
        <translation>장치 이름을 입력하십시오</translation>
    </message>
</context>
<context>
    <name>UI::QSaveLayoutDialog</name>
    <message>
        <source>Save Layout</source>
        <translation>레이아웃 저장</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Please input name</source>
        <translation>이름을 입력하십시오</translation>
    </message>
    <message>
        <source>The inputed name already exists. Please re-input name</source>
        <translation>입력한 이름이 이미 있습니다. 다른 이름을 입력하십시오</translation>
    </message>
</context>
<context>
    <name>UI::QSavePresetDialog</name>
    <message>
        <source>Save Preset</source>
        <translation>프리셋 저장</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>프리셋 이동</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>이동</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>투어 실행</translation>
    </message>
</context>
<context>
    <name>UI::QSelecteLayoutDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>레이아웃 추가</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>수정</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
</context>
<context>
    <name>UI::QSplashDialog</name>
    <message>
        <source>Initialization...</source>
        <translation>초기화 중...</translation>
    </message>
</context>
<context>
    <name>UI::QTimeJumpDialog</name>
    <message>
        <source>Move Time</source>
        <translation>시간 이동</translation>
    </message>
    <message>
        <source>Day / Time</source>
        <translation>날짜 / 시간</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>UI::SetMapItemGroupDialog</name>
    <message>
        <source>Set Item Group</source>
        <translation>항목 그룹 설정</translation>
    </message>
    <message>
        <source>Group Add</source>
        <translation>그룹 추가</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>그룹 이름</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>그룹 색상</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Please select group</source>
        <translation>그룹을 선택하십시오</translation>
    </message>
    <message>
        <source>The item group could not be stored.</source>
        <translation>항목 그룹을 저장할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>UI::Titlebar</name>
    <message>
        <source>Close System</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>minimal System</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>Max System</source>
        <translation>최대화</translation>
    </message>
    <message>
        <source>Normal Size System</source>
        <translation>기본 크기</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>시스템 메뉴</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>전환</translation>
    </message>
</context>
<context>
    <name>UserLog</name>
    <message>
        <source>USER LOGIN</source>
        <translation>사용자 로그인</translation>
    </message>
    <message>
        <source>USER LOGOUT</source>
        <translation>사용자 로그아웃</translation>
    </message>
    <message>
        <source>USER LOGIN FAILED</source>
        <translation>사용자 로그인 실패</translation>
    </message>
    <message>
        <source>SETUP DEVICE CHANGED</source>
        <translation>장치 설정 변경</translation>
    </message>
    <message>
        <source>SETUP USER CHANGED</source>
        <translation>사용자 설정 변경</translation>
    </message>
    <message>
        <source>SETUP EVENT CHANGED</source>
        <translation>이벤트 설정 변경</translation>
    </message>
    <message>
        <source>SETUP EXPORT SUCCESS</source>
        <translation>설정 내보내기 성공</translation>
    </message>
    <message>
        <source>SETUP EXPORT FAILED</source>
        <translation>설정 내보내기 실패</translation>
    </message>
    <message>
        <source>SETUP IMPORT SUCCESS</source>
        <translation>설정 가져오기 성공</translation>
    </message>
    <message>
        <source>SETUP IMPORT FAILED</source>
        <translation>설정 가져오기 실패</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>환경 설정 변경</translation>
    </message>
    <message>
        <source>PREFERENCE SYSTEM CHANGED</source>
        <translation>시스템 환경 설정 변경</translation>
    </message>
    <message>
        <source>PREFERENCE DEVICE CHANGED</source>
        <translation>장치 환경 설정 변경</translation>
    </message>
    <message>
        <source>PREFERENCE DISPLAY CHANGED</source>
        <translation>화면 환경 설정 변경</translation>
    </message>
    <message>
        <source>PREFERENCE USER CHANGED</source>
        <translation>사용자 환경 설정 변경</translation>
    </message>
    <message>
        <source>PREFERENCE LOG CHANGED</source>
        <translation>로그 환경 설정 변경</translation>
    </message>
    <message>
        <source>PREFERENCE ERECORD CHANGED</source>
        <translation>비상 녹화 환경 설정 변경</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT ADD</source>
        <translation>사용자 레이아웃 추가</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT DELETE</source>
        <translation>사용자 레이아웃 삭제</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT MODIFY</source>
        <translation>사용자 레이아웃 수정</translation>
    </message>
    <message>
        <source>LAYOUT CHANGED</source>
        <translation>레이아웃 변경</translation>
    </message>
    <message>
        <source>FAVORITE ADD</source>
        <translation>즐겨찾기 추가</translation>
    </message>
    <message>
        <source>FAVORITE DELETE</source>
        <translation>즐겨찾기 삭제</translation>
    </message>
    <message>
        <source>FAVORITE MODIFY</source>
        <translation>즐겨찾기 수정</translation>
    </message>
    <message>
        <source>FAVORITE APPLY</source>
        <translation>즐겨찾기 적용</translation>
    </message>
    <message>
        <source>SMART DISCOVERY START</source>
        <translation>스마트 검색 시작</translation>
    </message>
    <message>
        <source>SMART DISCOVERY STOP</source>
        <translation>스마트 검색 중지</translation>
    </message>
</context>
<context>
    <name>VxSetupDlg</name>
    <message>
        <source>Devices</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>User</source>
        <translation>사용자</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>백업</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Do you want to save the changed configuration.</source>
        <translation>변경한 설정을 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Save Complete</source>
        <translation>저장 완료</translation>
    </message>
    <message>
        <source>Take back the refused user changes? Every other change stays, to be saved again.</source>
        <translation>거부된 사용자 변경을 되돌리시겠습니까? 다른 모든 변경은 그대로 남아 다시 저장할 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackDeviceRootInfoWidget</name>
    <message>
        <source>REC Information</source>
        <translation>녹화 정보</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>채널</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackFuncWidget</name>
    <message>
        <source>Event Search</source>
        <translation>이벤트 검색</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>썸네일</translation>
    </message>
    <message>
        <source>Bookmark</source>
        <translation>북마크</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackTimeRangeCtrl</name>
    <message>
        <source>1h</source>
        <translation>1시간</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>최대</translation>
    </message>
    <message>
        <source>1H</source>
        <translation>1시간</translation>
    </message>
    <message>
        <source>4H</source>
        <translation>4시간</translation>
    </message>
    <message>
        <source>12H</source>
        <translation>12시간</translation>
    </message>
    <message>
        <source>1D</source>
        <translation>1일</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>축소</translation>
    </message>
</context>
<context>
    <name>ZUDSearchCalendar</name>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Application already running</source>
        <translation>프로그램이 이미 실행 중입니다</translation>
    </message>
    <message>
        <source>Ruridure cannot start</source>
        <translation>Ruridure를 시작할 수 없습니다</translation>
    </message>
</context>
</TS>
