<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>BookMarkRegisterWidget</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Добавить закладку</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Bookmark 1</source>
        <translation>Закладка 1</translation>
    </message>
</context>
<context>
    <name>BookMarkSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>CDlgUpgradeFirmware</name>
    <message>
        <source>Firmware upgrade message</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Support Upgrade</source>
        <translation>Сбой обновления : не поддерживается</translation>
    </message>
    <message>
        <source>Upgrade Fail : Invalid Version</source>
        <translation>Сбой обновления : неверная версия</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Enough Space</source>
        <translation>Сбой обновления : мало места</translation>
    </message>
    <message>
        <source>Upgrade Fail : Disconnect</source>
        <translation>Сбой обновления : нет связи</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Select Firmware file</source>
        <translation>Выбор файла прошивки</translation>
    </message>
    <message>
        <source>img files (*.img);; imgAll files (*.*)</source>
        <translation>Файлы img (*.img);; Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Завершено</translation>
    </message>
    <message>
        <source>Upgrade Success</source>
        <translation>Обновление выполнено</translation>
    </message>
</context>
<context>
    <name>CEventSearchPage</name>
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Движение</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Потеря видео</translation>
    </message>
    <message>
        <source>Pin-Interrest</source>
        <translation>Точка интереса</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Паника</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Пересечение линии</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Контроль зоны</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Отсутствие</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Праздношатание</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Обнаружение людей</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Вторжение</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>Все события</translation>
    </message>
    <message>
        <source>All Ch</source>
        <translation>Все каналы</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Подождите.</translation>
    </message>
    <message>
        <source>Event_</source>
        <translation>Sobytie_</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>Экспорт CSV</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
    </message>
    <message>
        <source>The device did not answer the event search.</source>
        <translation>Устройство не ответило на поиск событий.</translation>
    </message>
    <message>
        <source>The device did not answer the request for this page of events.</source>
        <translation>Устройство не ответило на запрос этой страницы событий.</translation>
    </message>
    <message>
        <source>The device did not answer for every page of events: no file was written.</source>
        <translation>Устройство ответило не на все страницы событий: файл не записан.</translation>
    </message>
</context>
<context>
    <name>CSearchPage</name>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
    </message>
    <message>
        <source>Book Mark</source>
        <translation>Закладка</translation>
    </message>
    <message>
        <source>POS Event</source>
        <translation>Событие POS</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Пред. страница</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>След. страница</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>VA Event</source>
        <translation>Событие VA</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>The recorded range of the device is not known yet: tick Start and End to search a period of your own.</source>
        <translation>Записанный диапазон устройства пока неизвестен: отметьте «Начало» и «Конец», чтобы задать период поиска самостоятельно.</translation>
    </message>
</context>
<context>
    <name>ClipExportSetupDlg</name>
    <message>
        <source>Backup Export</source>
        <translation>Экспорт архива</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Время начала</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Поток</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Осн. поток</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Доп. поток</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>Плеер</translation>
    </message>
    <message>
        <source>Video File</source>
        <translation>Видеофайл</translation>
    </message>
    <message>
        <source>Enable Hash</source>
        <translation>Включить хеш</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>File Size:</source>
        <translation>Размер файла:</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Запрос...</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>CsvFile</name>
    <message>
        <source>The file could not be saved:
%1
%2</source>
        <translation>Не удалось сохранить файл:
%1
%2</translation>
    </message>
    <message>
        <source>No picture format has that extension.</source>
        <translation>Нет формата изображения с таким расширением.</translation>
    </message>
</context>
<context>
    <name>DEVICE_INFO</name>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
</context>
<context>
    <name>DecoderChannelAssignDlg</name>
    <message>
        <source>Ch %1</source>
        <translation>Кан. %1</translation>
    </message>
    <message>
        <source>Channel Assign</source>
        <translation>Назначение каналов</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>DeviceLog</name>
    <message>
        <source>DEVICE CONNECT</source>
        <translation>УСТРОЙСТВО ПОДКЛЮЧЕНО</translation>
    </message>
    <message>
        <source>DEVICE CONNECT FAILED</source>
        <translation>ОШИБКА ПОДКЛЮЧЕНИЯ УСТРОЙСТВА</translation>
    </message>
    <message>
        <source>DEVICE DISCONNECT</source>
        <translation>УСТРОЙСТВО ОТКЛЮЧЕНО</translation>
    </message>
    <message>
        <source>DEVICE LOGIN</source>
        <translation>ВХОД НА УСТРОЙСТВО</translation>
    </message>
    <message>
        <source>DEVICE LOGIN FAILED</source>
        <translation>ОШИБКА ВХОДА НА УСТРОЙСТВО</translation>
    </message>
    <message>
        <source>DEVICE EXPORT SUCCESS</source>
        <translation>ЭКСПОРТ С УСТРОЙСТВА ВЫПОЛНЕН</translation>
    </message>
    <message>
        <source>DEVICE EXPORT FAILED</source>
        <translation>ОШИБКА ЭКСПОРТА С УСТРОЙСТВА</translation>
    </message>
    <message>
        <source>DEVICE PLAYBACK CONTROL</source>
        <translation>УПРАВЛЕНИЕ ВОСПРОИЗВЕДЕНИЕМ</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD START</source>
        <translation>НАЧАЛО ЭКСТРЕННОЙ ЗАПИСИ</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD STOP</source>
        <translation>КОНЕЦ ЭКСТРЕННОЙ ЗАПИСИ</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE START</source>
        <translation>НАЧАЛО ОБНОВЛЕНИЯ ПРОШИВКИ</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE SUCCESS</source>
        <translation>ОБНОВЛЕНИЕ ПРОШИВКИ ВЫПОЛНЕНО</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE REFUSED</source>
        <translation>ОБНОВЛЕНИЕ ПРОШИВКИ ОТКЛОНЕНО</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE FAILED</source>
        <translation>ОШИБКА ОБНОВЛЕНИЯ ПРОШИВКИ</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE STOP</source>
        <translation>ОСТАНОВКА ОБНОВЛЕНИЯ ПРОШИВКИ</translation>
    </message>
</context>
<context>
    <name>DockEventTableView</name>
    <message>
        <source>Live</source>
        <translation>Живое видео</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Архив</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>УСТРОЙСТВО</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>ВРЕМЯ</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Движение</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Потеря видео</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Тревога %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>Триггер %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Ошибка диска</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Движение VA</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Пересечение линии</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Контроль зоны</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Отсутствие</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Праздношатание</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Обнаружение людей</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Вторжение</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Type : %1&lt;br&gt;Name : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;TIME : %5</source>
        <translation>Тип : %1&lt;br&gt;Имя : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;ВРЕМЯ : %5</translation>
    </message>
</context>
<context>
    <name>EventSearchPopupDlg</name>
    <message>
        <source>EventSearch</source>
        <translation>Поиск событий</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>EventTypeSelectorWidget</name>
    <message>
        <source>All Event</source>
        <translation>Все события</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Движение</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Потеря видео</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>При запуске</translation>
    </message>
    <message>
        <source>Manual Trigger</source>
        <translation>Ручной триггер</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>Потеря сети</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Движение VA</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>Сопровождение VA</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>Пересечение VA</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>Оставленный предмет VA</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>Унесённый предмет VA</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>Вход VA</translation>
    </message>
    <message>
        <source>VA Face</source>
        <translation>VA Лицо</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>Зона VA</translation>
    </message>
    <message>
        <source>VA Mine</source>
        <translation>VA Мина</translation>
    </message>
    <message>
        <source>VA Scene Change</source>
        <translation>VA Смена сцены</translation>
    </message>
    <message>
        <source>VA UnFocus</source>
        <translation>VA Расфокусировка</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>Тревога VA</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>Линия VA</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>Область VA</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>Цвет VA</translation>
    </message>
    <message>
        <source>Radioactivity</source>
        <translation>Радиоактивность</translation>
    </message>
    <message>
        <source>VA Count</source>
        <translation>VA Подсчёт</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>Выход VA</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>Исчезновение VA</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>Отсутствие VA</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>Распознавание речи</translation>
    </message>
</context>
<context>
    <name>ExportStatusDlg</name>
    <message>
        <source>Backup Export Status</source>
        <translation>Состояние экспорта архива</translation>
    </message>
    <message>
        <source>Reset Status</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>LPRSetupDlg</name>
    <message>
        <source>LPR Setup</source>
        <translation>Настройка LPR</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Server IP</source>
        <translation>IP сервера</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Use LPR</source>
        <translation>Использовать LPR</translation>
    </message>
    <message>
        <source>Failed to save the settings</source>
        <translation>Не удалось сохранить настройки</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>Не удалось подключиться к серверу LPR</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>Не удалось загрузить данные</translation>
    </message>
</context>
<context>
    <name>LPRSetupTblView</name>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>LPR DEVICE</source>
        <translation>УСТРОЙСТВО LPR</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>УСТРОЙСТВО</translation>
    </message>
</context>
<context>
    <name>LPRSidePanel</name>
    <message>
        <source>Start Time</source>
        <translation>Время начала</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Время окончания</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>Ворота</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>Не удалось подключиться к серверу LPR</translation>
    </message>
    <message>
        <source>The LPR server did not answer</source>
        <translation>Сервер LPR не ответил</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>Не удалось загрузить данные</translation>
    </message>
</context>
<context>
    <name>LPRSidePanelHDR</name>
    <message>
        <source>LPR Setup</source>
        <translation>Настройка LPR</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>LiveSnapshot</name>
    <message>
        <source>%1 Files (*.%2);;%3 Files (*.%4);;All Files (*)</source>
        <translation>Файлы %1 (*.%2);;Файлы %3 (*.%4);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>MapBottomControl</name>
    <message>
        <source>Show/Hide Side Menu</source>
        <translation>Показать/скрыть боковое меню</translation>
    </message>
    <message>
        <source>View / Edit Mode Change</source>
        <translation>Переключить режим просмотра/правки</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>Показывать цвет группы</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>Показывать имя устройства</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
</context>
<context>
    <name>MapCommander</name>
    <message>
        <source>The item could not be saved.</source>
        <translation>Не удалось сохранить элемент.</translation>
    </message>
    <message>
        <source>The item could not be deleted.</source>
        <translation>Не удалось удалить элемент.</translation>
    </message>
</context>
<context>
    <name>MapGraphicsView</name>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Delete Item(s)</source>
        <translation>Удалить элементы</translation>
    </message>
    <message>
        <source>Set Group</source>
        <translation>Задать группу</translation>
    </message>
    <message>
        <source>Remove Group(s)</source>
        <translation>Убрать группы</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>Быстрый просмотр</translation>
    </message>
    <message>
        <source>Multi View</source>
        <translation>Мультипросмотр</translation>
    </message>
    <message>
        <source>Close Map</source>
        <translation>Закрыть карту</translation>
    </message>
    <message>
        <source>Close Full Screen</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>Go To Link Map</source>
        <translation>К связанной карте</translation>
    </message>
    <message>
        <source>SnapShot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>Показывать цвет группы</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>Показывать имя устройства</translation>
    </message>
    <message>
        <source>Show Side Menu</source>
        <translation>Показать боковое меню</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Во весь экран</translation>
    </message>
    <message>
        <source>Mode Change</source>
        <translation>Сменить режим</translation>
    </message>
    <message>
        <source>Go To Edit Mode</source>
        <translation>В режим правки</translation>
    </message>
    <message>
        <source>Go To View Mode</source>
        <translation>В режим просмотра</translation>
    </message>
    <message>
        <source>The item group could not be saved.</source>
        <translation>Не удалось сохранить группу элементов.</translation>
    </message>
    <message>
        <source>The map items could not be saved.</source>
        <translation>Не удалось сохранить элементы карты.</translation>
    </message>
    <message>
        <source>You are not allowed to view this camera.</source>
        <translation>У вас нет права просматривать эту камеру.</translation>
    </message>
</context>
<context>
    <name>MapGraphicsViewZoomWidget</name>
    <message>
        <source>Zoom in</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Уменьшить</translation>
    </message>
</context>
<context>
    <name>MapItemGroupColors</name>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Пурпурный</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Голубой</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Серый</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Белый</translation>
    </message>
</context>
<context>
    <name>MapSidePanel</name>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
</context>
<context>
    <name>MapWidgetTitle</name>
    <message>
        <source>Edit Mode</source>
        <translation>Режим правки</translation>
    </message>
    <message>
        <source>Edit On/Off</source>
        <translation>Правка вкл/выкл</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>PlayBackCtrlWidget</name>
    <message>
        <source>Continuous</source>
        <translation>Непрерывно</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Движение</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Потеря видео</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Паника</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>Прокрутить влево</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Прокрутить вправо</translation>
    </message>
</context>
<context>
    <name>PosEventSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>A keyword cannot hold &quot;,&quot; or &quot;=&quot;.</source>
        <translation>Ключевое слово не может содержать &quot;,&quot; или &quot;=&quot;.</translation>
    </message>
</context>
<context>
    <name>PropertiesDockWidget</name>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Model : </source>
        <translation>Модель : </translation>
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
        <translation>Имя устройства : </translation>
    </message>
    <message>
        <source>Device Group : </source>
        <translation>Группа устройств : </translation>
    </message>
    <message>
        <source>Group Select</source>
        <translation>Выбор группы</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Цвет группы</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Имя устройства</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Цвет текста</translation>
    </message>
    <message>
        <source>Text Area Color</source>
        <translation>Цвет фона текста</translation>
    </message>
    <message>
        <source>Device Icon</source>
        <translation>Значок устройства</translation>
    </message>
    <message>
        <source>Device Color</source>
        <translation>Цвет устройства</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Радиус</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Время события (с)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Please enter a valid value: %1</source>
        <translation>Введите допустимое значение: %1</translation>
    </message>
    <message>
        <source>The map item could not be saved.</source>
        <translation>Не удалось сохранить элемент карты.</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Корпусная</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Bullet</source>
        <translation>Цилиндрическая</translation>
    </message>
    <message>
        <source>Dome</source>
        <translation>Купольная</translation>
    </message>
    <message>
        <source>Fisheye</source>
        <translation>Рыбий глаз</translation>
    </message>
</context>
<context>
    <name>PxEventTableItemModel</name>
    <message>
        <source>Motion</source>
        <translation>Движение</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Потеря видео</translation>
    </message>
    <message>
        <source>Networkloss</source>
        <translation>Потеря сети</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Тревога %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>Триггер %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Ошибка диска</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Движение VA</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Пересечение линии</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Контроль зоны</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Отсутствие</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Праздношатание</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Обнаружение людей</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Вторжение</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>Обнаружение пламени</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>QAddDeviceDlg</name>
    <message>
        <source>Add device</source>
        <translation>Добавить устройство</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Please enter your Login ID and Password.</source>
        <translation>Введите логин и пароль.</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>Ошибка подключения.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>Неверный логин или пароль.</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>Модель не поддерживается.</translation>
    </message>
    <message>
        <source>Internal Error.</source>
        <translation>Внутренняя ошибка.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Неверный логин или пароль</translation>
    </message>
</context>
<context>
    <name>QAddGroupDlg</name>
    <message>
        <source>Add Group</source>
        <translation>Добавить группу</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>Изменить группу</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Selected device list</source>
        <translation>Выбранные устройства</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the group</source>
        <translation>Выберите устройства для добавления в группу</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Root Group</source>
        <translation>Корневая группа</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>Превышено макс. число каналов панели</translation>
    </message>
    <message>
        <source>Please enter the group name.</source>
        <translation>Введите имя группы.</translation>
    </message>
</context>
<context>
    <name>QAddUserDlg</name>
    <message>
        <source>Add User</source>
        <translation>Добавить пользователя</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Device Group</source>
        <translation>Группа устройств</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>Права</translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation>Изменить пользователя</translation>
    </message>
</context>
<context>
    <name>QAddUserGroupDlg</name>
    <message>
        <source>Add User Group</source>
        <translation>Добавить группу пользователей</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>Права</translation>
    </message>
    <message>
        <source>Modify User Group</source>
        <translation>Изменить группу пользователей</translation>
    </message>
</context>
<context>
    <name>QAssignIpDlg</name>
    <message>
        <source>Assign IP Address</source>
        <translation>Назначить IP-адрес</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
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
        <translation>Для нескольких устройств IP-адреса назначаются по порядку, начиная с начального адреса. Подсеть и шлюз получат введённые значения.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Подсеть</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Шлюз</translation>
    </message>
</context>
<context>
    <name>QAuthListModel</name>
    <message>
        <source>Live</source>
        <translation>Живое видео</translation>
    </message>
    <message>
        <source>Real-time video surveillance</source>
        <translation>Видеонаблюдение в реальном времени</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>PTZ control function</source>
        <translation>Управление PTZ</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Audio In / Out Control</source>
        <translation>Управление аудиовходом / выходом</translation>
    </message>
    <message>
        <source>Emergency Recording</source>
        <translation>Экстренная запись</translation>
    </message>
    <message>
        <source>Using Emergency Recording</source>
        <translation>Использование экстренной записи</translation>
    </message>
    <message>
        <source>Snap Shot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Using the snapshot feature</source>
        <translation>Использование снимков</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Архив</translation>
    </message>
    <message>
        <source>Using the playback functions</source>
        <translation>Использование воспроизведения</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Архивирование</translation>
    </message>
    <message>
        <source>Using video backup feature</source>
        <translation>Использование архивирования видео</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Using status view</source>
        <translation>Просмотр состояния</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Using log view</source>
        <translation>Просмотр журнала</translation>
    </message>
    <message>
        <source>Log Backup</source>
        <translation>Архив журнала</translation>
    </message>
    <message>
        <source>Using log backup</source>
        <translation>Архивирование журнала</translation>
    </message>
</context>
<context>
    <name>QBackupWidgetDlg</name>
    <message>
        <source>Device, User, Backup all the settings associated with the event.</source>
        <translation>Резервная копия всех настроек устройств, пользователей и событий.</translation>
    </message>
    <message>
        <source>All previous settings registered will be deleted.</source>
        <translation>Все ранее сохранённые настройки будут удалены.</translation>
    </message>
    <message>
        <source>Device, User, Backup all settings associated with the event.</source>
        <translation>Резервная копия всех настроек устройств, пользователей и событий.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>The last Save could not be stored. Save again before exporting.</source>
        <translation>Последнее сохранение не удалось записать. Сохраните ещё раз перед экспортом.</translation>
    </message>
    <message>
        <source>Export Setup Infomation</source>
        <translation>Экспорт настроек</translation>
    </message>
    <message>
        <source>Backup file(*.db3)</source>
        <translation>Файл копии(*.db3)</translation>
    </message>
    <message>
        <source>Import Setup Infomation</source>
        <translation>Импорт настроек</translation>
    </message>
    <message>
        <source>Import failure.</source>
        <translation>Ошибка импорта.</translation>
    </message>
    <message>
        <source>Please restart a program.</source>
        <translation>Перезапустите программу.</translation>
    </message>
</context>
<context>
    <name>QCmnHeaderView</name>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>МОДЕЛЬ</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>АДРЕС</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>VER</source>
        <translation>ВЕРС.</translation>
    </message>
    <message>
        <source>STATUS</source>
        <translation>СОСТОЯНИЕ</translation>
    </message>
    <message>
        <source>FUNCTION</source>
        <translation>ФУНКЦИЯ</translation>
    </message>
    <message>
        <source>DESCRIBED</source>
        <translation>ОПИСАНИЕ</translation>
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
        <translation>Не показывать 10 минут</translation>
    </message>
</context>
<context>
    <name>QColorMessageBox</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>QCommonTblHeaderView</name>
    <message>
        <source>NAME</source>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>РАЗМЕР</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>ХОД</translation>
    </message>
    <message>
        <source>VIEW</source>
        <translation>ПРОСМОТР</translation>
    </message>
    <message>
        <source>LPR SEARCH</source>
        <translation>ПОИСК НОМЕРОВ</translation>
    </message>
</context>
<context>
    <name>QCommonTblListModel</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
</context>
<context>
    <name>QDeviceDlg</name>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
</context>
<context>
    <name>QDeviceListModel</name>
    <message>
        <source>Registered</source>
        <translation>Зарегистрировано</translation>
    </message>
    <message>
        <source>Not Registered</source>
        <translation>Не зарегистрировано</translation>
    </message>
</context>
<context>
    <name>QDeviceRegisterGroupDlg</name>
    <message>
        <source>Check device(s) %1 / %2</source>
        <translation>Проверка устройств %1 / %2</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>Сменить учётную запись</translation>
    </message>
    <message>
        <source>Change Account %1 / %2</source>
        <translation>Смена учётной записи %1 / %2</translation>
    </message>
    <message>
        <source>These devices refused the account and keep their own:</source>
        <translation>Эти устройства отклонили учётную запись и сохранили свою:</translation>
    </message>
    <message>
        <source>These devices ask for their password without encryption, so it was not sent and the account was not checked. It is kept for them all the same; turn on SSL to have it checked:</source>
        <translation>Эти устройства запрашивают пароль без шифрования, поэтому он не был отправлен и учётная запись не проверена. Учётная запись всё равно сохранена для них; включите SSL, чтобы её проверить:</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>Сброс устройств %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>Перезапуск устройств %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>Заводские настройки %1 / %2</translation>
    </message>
    <message>
        <source>You can not update it at once some kind of model</source>
        <translation>Нельзя одновременно обновлять устройства разных моделей</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Добавить группу</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>Изменить группу</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Удалить группу</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Device Modify</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>All Group</source>
        <translation>Все группы</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected group(s)?</source>
        <translation>Удалить выбранные группы?</translation>
    </message>
    <message>
        <source>Are you sure to delete the selected devices.</source>
        <translation>Удалить выбранные устройства?</translation>
    </message>
    <message>
        <source>A device with the same address and port is already registered.</source>
        <translation>Устройство с тем же адресом и портом уже зарегистрировано.</translation>
    </message>
    <message>
        <source>The same stream (address, port and path) is already registered.</source>
        <translation>Тот же поток (адрес, порт и путь) уже зарегистрирован.</translation>
    </message>
    <message>
        <source>A device with the same zero-configuration address and port is already registered.</source>
        <translation>Устройство с тем же адресом zeroconf и портом уже зарегистрировано.</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; has changed. The connection was refused.</source>
        <translation>Сертификат устройства &quot;%1&quot; изменился. Подключение отклонено.</translation>
    </message>
    <message>
        <source>The device &quot;%1&quot; shows a certificate that no known authority signed.
SHA-256 fingerprint:
%2
Trust this certificate for this device?</source>
        <translation>Устройство &quot;%1&quot; предъявляет сертификат, не подписанный известным центром.
Отпечаток SHA-256:
%2
Доверять этому сертификату для этого устройства?</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; could not be kept: %2</source>
        <translation>Не удалось сохранить сертификат устройства &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>%1 Files (*.%1);;All Files (*)</source>
        <translation>Файлы %1 (*.%1);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>QDeviceTblView</name>
    <message>
        <source>Add Device</source>
        <translation>Добавить устройство</translation>
    </message>
    <message>
        <source>Assign New IP</source>
        <translation>Назначить новый IP</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Обслуживание</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезапуск</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Сброс к заводским</translation>
    </message>
</context>
<context>
    <name>QDeviceTreeView</name>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Mac</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Bps</source>
        <translation>бит/с</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>к/с</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Кодек</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>Верс.</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
</context>
<context>
    <name>QDiscoveryDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>Подождите.</translation>
    </message>
    <message>
        <source>The request could not be sent to these devices:</source>
        <translation>Не удалось отправить запрос этим устройствам:</translation>
    </message>
    <message>
        <source>There are not enough addresses from %1 on for %2 devices.</source>
        <translation>Начиная с %1 не хватает адресов для %2 устройств.</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>Сброс устройств %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>Перезапуск устройств %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>Заводские настройки %1 / %2</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>IP Device</source>
        <translation>IP-устройство</translation>
    </message>
    <message>
        <source>Onvif Device</source>
        <translation>ONVIF-устройство</translation>
    </message>
    <message>
        <source>IP Device v2</source>
        <translation>IP-устройство v2</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>Поиск устройств</translation>
    </message>
    <message>
        <source>items found.</source>
        <translation>найдено элементов.</translation>
    </message>
</context>
<context>
    <name>QEventDlg</name>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
    </message>
</context>
<context>
    <name>QEventRegisterDlg</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>Добавить событие</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <source>These deleted devices were removed from the event policies that named them:
%1</source>
        <translation>Эти удалённые устройства убраны из политик событий, в которых они были указаны:
%1</translation>
    </message>
</context>
<context>
    <name>QEventTblDelegate</name>
    <message>
        <source>Unknown (%1)</source>
        <translation>Неизвестно (%1)</translation>
    </message>
</context>
<context>
    <name>QEventTblHeaderView</name>
    <message>
        <source>EVENT IN</source>
        <translation>ВХОД СОБЫТИЯ</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>УСТРОЙСТВО</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>ДЕЙСТВИЕ</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>ЦЕЛЬ</translation>
    </message>
</context>
<context>
    <name>QEventTblView</name>
    <message>
        <source>%1 NVR(s), %2 Camera(s)</source>
        <translation>%1 NVR, %2 камер</translation>
    </message>
    <message>
        <source>%1 NVR(s)</source>
        <translation>%1 NVR</translation>
    </message>
    <message>
        <source>%1 Camera(s)</source>
        <translation>%1 камер</translation>
    </message>
    <message>
        <source>%1 - Preset %2</source>
        <translation>%1 - Пресет %2</translation>
    </message>
    <message>
        <source>%1 - Monitor %2</source>
        <translation>%1 - Монитор %2</translation>
    </message>
    <message>
        <source>%1 - Live %2</source>
        <translation>%1 - Живое %2</translation>
    </message>
    <message>
        <source>%1 - Trigger %2</source>
        <translation>%1 - Триггер %2</translation>
    </message>
</context>
<context>
    <name>QEventTypeTblView</name>
    <message>
        <source>NAME</source>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>Все события</translation>
    </message>
</context>
<context>
    <name>QFwUpgradeDlg</name>
    <message>
        <source>F/W Upgrade</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>These devices are being upgraded already and were left as they are:</source>
        <translation>Эти устройства уже обновляются и оставлены как есть:</translation>
    </message>
    <message>
        <source>Firmware upgrades are still running. Stop them and close?</source>
        <translation>Обновление прошивки ещё идёт. Прервать и закрыть?</translation>
    </message>
</context>
<context>
    <name>QGlobalConfig</name>
    <message>
        <source>The configuration database %1 cannot be used: %2.</source>
        <translation>Базу конфигурации %1 нельзя использовать: %2.</translation>
    </message>
</context>
<context>
    <name>QGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>СПИСОК ГРУПП</translation>
    </message>
</context>
<context>
    <name>QLoginQuestionDlg</name>
    <message>
        <source>Onvif Discovery</source>
        <translation>Поиск ONVIF</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Please enter your Login ID</source>
        <translation>Введите логин</translation>
    </message>
</context>
<context>
    <name>QManualRegisterDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>Подождите.</translation>
    </message>
    <message>
        <source>Successfully Connected</source>
        <translation>Подключение установлено</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>Ошибка подключения.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>Неверный логин или пароль.</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>Модель не поддерживается.</translation>
    </message>
    <message>
        <source>Zovero</source>
        <translation>Zovero</translation>
    </message>
    <message>
        <source>The login failed.(unknown error)</source>
        <translation>Ошибка входа. (неизвестная ошибка)</translation>
    </message>
    <message>
        <source>The device asks for the password without encryption, so it was not sent and the login was not checked. Turn on SSL to check it.</source>
        <translation>Устройство запрашивает пароль без шифрования, поэтому он не был отправлен и вход не проверен. Включите SSL, чтобы проверить вход.</translation>
    </message>
    <message>
        <source>Please enter Device name.</source>
        <translation>Введите имя устройства.</translation>
    </message>
    <message>
        <source>Please enter Zovero User ID.</source>
        <translation>Введите логин Zovero.</translation>
    </message>
    <message>
        <source>Please enter P2P Peer ID.</source>
        <translation>Введите идентификатор P2P.</translation>
    </message>
    <message>
        <source>Please enter IP address name.</source>
        <translation>Введите IP-адрес.</translation>
    </message>
    <message>
        <source>Please enter the address</source>
        <translation>Введите адрес</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>Ошибка подключения.</translation>
    </message>
    <message>
        <source>Successfully Loaded</source>
        <translation>Загружено</translation>
    </message>
    <message>
        <source>Failed to obtain device information. Please check the connection information.</source>
        <translation>Не удалось получить сведения об устройстве. Проверьте параметры подключения.</translation>
    </message>
    <message>
        <source>Different input port and the device port. Do you want to change?</source>
        <translation>Введённый порт отличается от порта устройства. Изменить?</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation>Порт HTTP</translation>
    </message>
    <message>
        <source>Https Port</source>
        <translation>Порт HTTPS</translation>
    </message>
    <message>
        <source>Video Port</source>
        <translation>Видеопорт</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Основной поток</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Доп. поток</translation>
    </message>
    <message>
        <source>Onvif Service URI</source>
        <translation>URI службы ONVIF</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Use Zovero</source>
        <translation>Через Zovero</translation>
    </message>
    <message>
        <source>Zovero User ID</source>
        <translation>Логин Zovero</translation>
    </message>
    <message>
        <source>Search Port</source>
        <translation>Порт поиска</translation>
    </message>
    <message>
        <source>Callback Port</source>
        <translation>Порт обратного вызова</translation>
    </message>
    <message>
        <source>High Stream URI</source>
        <translation>URI основного потока</translation>
    </message>
    <message>
        <source>Low Stream URI</source>
        <translation>URI доп. потока</translation>
    </message>
    <message>
        <source>Recorder</source>
        <translation>Регистратор</translation>
    </message>
    <message>
        <source>IP Camera</source>
        <translation>IP-камера</translation>
    </message>
    <message>
        <source>Onvif Camera</source>
        <translation>ONVIF-камера</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>Recorder Type A</source>
        <translation>Регистратор типа A</translation>
    </message>
    <message>
        <source>NVR Camera</source>
        <translation>Камера NVR</translation>
    </message>
    <message>
        <source>Recorder Type B</source>
        <translation>Регистратор типа B</translation>
    </message>
    <message>
        <source>Recorder Type C</source>
        <translation>Регистратор типа C</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Проверка связи</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Add device</source>
        <translation>Добавить устройство</translation>
    </message>
    <message>
        <source>Modify device</source>
        <translation>Изменить устройство</translation>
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
        <translation>Тип подключения</translation>
    </message>
    <message>
        <source>SSL</source>
        <translation>SSL</translation>
    </message>
    <message>
        <source>Not Use</source>
        <translation>Не использовать</translation>
    </message>
    <message>
        <source>P2P</source>
        <translation>P2P</translation>
    </message>
    <message>
        <source>Zovero ID</source>
        <translation>ID Zovero</translation>
    </message>
    <message>
        <source>PEER ID</source>
        <translation>ID УЗЛА</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Completed</source>
        <translation>Выполнено</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Rename Favorite</source>
        <translation>Переименовать избранное</translation>
    </message>
    <message>
        <source>Modify Favorite</source>
        <translation>Изменить избранное</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>Мгновенный повтор</translation>
    </message>
    <message>
        <source>Ptz</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Поворот изображения</translation>
    </message>
    <message>
        <source>Close Sequence Mode</source>
        <translation>Выйти из режима последовательности</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Цифровой зум</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Экстренная запись</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Приблизить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Отдалить</translation>
    </message>
    <message>
        <source>Iris Close</source>
        <translation>Закрыть диафрагму</translation>
    </message>
    <message>
        <source>Iris Open</source>
        <translation>Открыть диафрагму</translation>
    </message>
    <message>
        <source>Focus Near</source>
        <translation>Фокус ближе</translation>
    </message>
    <message>
        <source>Focus Far</source>
        <translation>Фокус дальше</translation>
    </message>
    <message>
        <source>Smart Focus</source>
        <translation>Умный фокус</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>Автофокус</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Fast Backward Play</source>
        <translation>Быстрая перемотка назад</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>Шаг назад</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Воспроизведение/пауза</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Шаг вперёд</translation>
    </message>
    <message>
        <source>Fast Forward Play</source>
        <translation>Быстрая перемотка вперёд</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>Перейти ко времени</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>The map image file cannot be found.</source>
        <translation>Файл изображения карты не найден.</translation>
    </message>
    <message>
        <source>The map image file is larger than 64 MiB.</source>
        <translation>Файл изображения карты больше 64 МиБ.</translation>
    </message>
    <message>
        <source>The map image file cannot be read.</source>
        <translation>Файл изображения карты не читается.</translation>
    </message>
    <message>
        <source>The map image file is not a picture the map can show.</source>
        <translation>Файл изображения карты не является изображением, которое может показать карта.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Движение</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Потеря видео</translation>
    </message>
    <message>
        <source>Pin-Interest</source>
        <translation>Точка интереса</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Паника</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Пересечение линии</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Контроль зоны</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Отсутствие</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Праздношатание</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Обнаружение людей</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Вторжение</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Popup</source>
        <translation>Всплывающее окно</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>Окно события</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Триггер</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>NotificationPopUp</source>
        <translation>Уведомление</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>Распознавание речи</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>При запуске</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>Потеря сети</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Движение VA</translation>
    </message>
    <message>
        <source>VA LineCount</source>
        <translation>Подсчёт по линии VA</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>Выход VA</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>Исчезновение VA</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>Отсутствие VA</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>Сопровождение VA</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>Пересечение VA</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>Оставленный предмет VA</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>Унесённый предмет VA</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>Вход VA</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>Тревога VA</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>Зона VA</translation>
    </message>
    <message>
        <source>VA Rule</source>
        <translation>Правило VA</translation>
    </message>
    <message>
        <source>VA Scnchg</source>
        <translation>Смена сцены VA</translation>
    </message>
    <message>
        <source>VA Unfoc</source>
        <translation>Расфокусировка VA</translation>
    </message>
    <message>
        <source>VA Tampering</source>
        <translation>Саботаж VA</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>Линия VA</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>Область VA</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>Цвет VA</translation>
    </message>
    <message>
        <source>Unknown Event</source>
        <translation>Неизвестное событие</translation>
    </message>
    <message>
        <source>Caustion: %1</source>
        <translation>Внимание: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Предупреждение: %1</translation>
    </message>
    <message>
        <source>Normal: %1</source>
        <translation>Норма: %1</translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation>Журнал: %1</translation>
    </message>
    <message>
        <source>Alarm1(Camera)</source>
        <translation>Тревога1 (камера)</translation>
    </message>
    <message>
        <source>Alarm2(Camera)</source>
        <translation>Тревога2 (камера)</translation>
    </message>
    <message>
        <source>VA Field</source>
        <translation>Зона VA</translation>
    </message>
    <message>
        <source>Audio Detection</source>
        <translation>Детекция звука</translation>
    </message>
    <message>
        <source>VA Intrusion</source>
        <translation>Вторжение VA</translation>
    </message>
    <message>
        <source>VA Loitering</source>
        <translation>VA Праздношатание</translation>
    </message>
    <message>
        <source>VA Human Detect</source>
        <translation>VA Детекция людей</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>VideoLoss</source>
        <translation>Потеря видео</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>Обнаружение пламени</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Ошибка диска</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>Alarm3(Camera)</source>
        <translation>Тревога3 (камера)</translation>
    </message>
    <message>
        <source>Alarm4(Camera)</source>
        <translation>Тревога4 (камера)</translation>
    </message>
    <message>
        <source>Alarm(Recorder)</source>
        <translation>Тревога (регистратор)</translation>
    </message>
    <message>
        <source>Message Popup</source>
        <translation>Всплывающее сообщение</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>Стеклоочиститель</translation>
    </message>
    <message>
        <source>Washer</source>
        <translation>Омыватель</translation>
    </message>
</context>
<context>
    <name>QPXTDateTimePickWidget</name>
    <message>
        <source>DST</source>
        <translation>Летнее</translation>
    </message>
</context>
<context>
    <name>QSearchTblView</name>
    <message>
        <source>TIME</source>
        <translation>ВРЕМЯ</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>УСТРОЙСТВО</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>СОБЫТИЕ</translation>
    </message>
    <message>
        <source>BILL</source>
        <translation>ЧЕК</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>№</translation>
    </message>
    <message>
        <source>PRESET NAME</source>
        <translation>ИМЯ ПРЕСЕТА</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>TOUR NAME</source>
        <translation>ИМЯ ТУРА</translation>
    </message>
    <message>
        <source>DURATION(S)</source>
        <translation>ДЛИТ. (С)</translation>
    </message>
    <message>
        <source>DATE TIME</source>
        <translation>ДАТА ВРЕМЯ</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>ПОЛЬЗОВАТЕЛЬ</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>ЖУРНАЛ</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>О ЧЁМ</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>АДРЕС</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>ДЕЙСТВИЕ</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>ЦЕЛЬ</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
</context>
<context>
    <name>QSetupDeviceTreeListModel</name>
    <message>
        <source>- Monitor #%1</source>
        <translation>- Монитор #%1</translation>
    </message>
    <message>
        <source>- CH #%1</source>
        <translation>- Кан. #%1</translation>
    </message>
    <message>
        <source>Ch #%1 - Strm #%2</source>
        <translation>Кан. #%1 - Поток #%2</translation>
    </message>
    <message>
        <source>Stream%1</source>
        <translation>Поток%1</translation>
    </message>
</context>
<context>
    <name>QStandardItemModel</name>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>QTreeView</name>
    <message>
        <source>MODEL</source>
        <translation>МОДЕЛЬ</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>АДРЕС</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>VER</source>
        <translation>ВЕРС.</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>УСТРОЙСТВО</translation>
    </message>
    <message>
        <source>Modify Device</source>
        <translation>Изменить устройство</translation>
    </message>
    <message>
        <source>Delete Device</source>
        <translation>Удалить устройство</translation>
    </message>
    <message>
        <source>Check Device</source>
        <translation>Проверить устройство</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Обслуживание</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>Сменить учётную запись</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>Быстрый просмотр</translation>
    </message>
    <message>
        <source>F/W Upgrade</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Открыть веб-страницу устройства</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезапуск</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Сброс к заводским</translation>
    </message>
</context>
<context>
    <name>QUpgradeTblView</name>
    <message>
        <source>NAME</source>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>АДРЕС</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>ХОД</translation>
    </message>
</context>
<context>
    <name>QUserAuthorityDlg</name>
    <message>
        <source>you have to choice one of &quot;live&quot; or &quot;playback&quot; or &quot;status&quot;.</source>
        <translation>Выберите хотя бы одно: &quot;живое видео&quot;, &quot;архив&quot; или &quot;состояние&quot;.</translation>
    </message>
</context>
<context>
    <name>QUserDeviceDlg</name>
    <message>
        <source>Selected device list</source>
        <translation>Выбранные устройства</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the User</source>
        <translation>Выберите устройства для добавления пользователю</translation>
    </message>
</context>
<context>
    <name>QUserDeviceGroupDlg</name>
    <message>
        <source>Selected device group list</source>
        <translation>Выбранные группы устройств</translation>
    </message>
    <message>
        <source>Please select the device group you want to add to the User</source>
        <translation>Выберите группы устройств для добавления пользователю</translation>
    </message>
</context>
<context>
    <name>QUserDlg</name>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
</context>
<context>
    <name>QUserEditDialog</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>QUserFavoriteDlg</name>
    <message>
        <source>Selected favorite list</source>
        <translation>Выбранное избранное</translation>
    </message>
    <message>
        <source>Please select the Favorite you want to add to the User</source>
        <translation>Выберите избранное для добавления пользователю</translation>
    </message>
</context>
<context>
    <name>QUserGroupNameDlg</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Empty name field.</source>
        <translation>Поле имени пустое.</translation>
    </message>
    <message>
        <source>The user group name is already in use.</source>
        <translation>Это имя группы пользователей уже занято.</translation>
    </message>
</context>
<context>
    <name>QUserGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>СПИСОК ГРУПП</translation>
    </message>
</context>
<context>
    <name>QUserNameDlg</name>
    <message>
        <source>Empty name field.</source>
        <translation>Поле имени пустое.</translation>
    </message>
    <message>
        <source>Empty login id field.</source>
        <translation>Поле логина пустое.</translation>
    </message>
    <message>
        <source>The user ID is already in use.</source>
        <translation>Этот логин уже занят.</translation>
    </message>
    <message>
        <source> Empty password &amp; confirm field.</source>
        <translation> Пароль и подтверждение пусты.</translation>
    </message>
    <message>
        <source> The password confirmation does not match.</source>
        <translation> Подтверждение пароля не совпадает.</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтвердите</translation>
    </message>
    <message>
        <source>The password could not be stored.</source>
        <translation>Не удалось сохранить пароль.</translation>
    </message>
</context>
<context>
    <name>QUserPickPage</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>QUserRegisterDlg</name>
    <message>
        <source>Add User</source>
        <translation>Добавить пользователя</translation>
    </message>
    <message>
        <source>User Modify</source>
        <translation>Изменить пользователя</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected user group(s)?</source>
        <translation>Удалить выбранные группы пользователей?</translation>
    </message>
    <message>
        <source>The selected user group can not be deleted. (Including the current login user information)</source>
        <translation>Выбранную группу пользователей нельзя удалить. (В ней текущий пользователь)</translation>
    </message>
    <message>
        <source>You can not delete a selected group(Administrator).</source>
        <translation>Выбранную группу (Администратор) нельзя удалить.</translation>
    </message>
    <message>
        <source>Choose the user you want to edit.</source>
        <translation>Выберите пользователя для изменения.</translation>
    </message>
    <message>
        <source>This user is not included in the user group.</source>
        <translation>Этот пользователь не входит ни в одну группу.</translation>
    </message>
    <message>
        <source>These users could not be saved; check that no other user has their user ID:
%1</source>
        <translation>Не удалось сохранить этих пользователей; проверьте, что их идентификатор не занят другим пользователем:
%1</translation>
    </message>
</context>
<context>
    <name>QuickViewDlg</name>
    <message>
        <source>Quick View</source>
        <translation>Быстрый просмотр</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Основной поток</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Доп. поток</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::AboutDlg</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DecoderPanel</name>
    <message>
        <source>Layout Setting</source>
        <translation>Настройка раскладки</translation>
    </message>
    <message>
        <source>Audio Output</source>
        <translation>Аудиовыход</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>Тревожный выход</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>Загрузить файл</translation>
    </message>
    <message>
        <source>The file name is longer than the decoder can take.</source>
        <translation>Имя файла длиннее, чем допускает декодер.</translation>
    </message>
    <message>
        <source>%1 did not accept the file.</source>
        <translation>%1 не принял файл.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Are you sure you want to channel assign?</source>
        <translation>Назначить каналы?</translation>
    </message>
    <message>
        <source>%1 did not accept the channel assignment.</source>
        <translation>%1 не принял назначение каналов.</translation>
    </message>
    <message>
        <source>The address of %1 is not an IPv4 address the decoder can use.</source>
        <translation>Адрес %1 не является адресом IPv4, который может использовать декодер.</translation>
    </message>
    <message>
        <source>The login of %1 is longer than the decoder can take.</source>
        <translation>Учётные данные %1 длиннее, чем допускает декодер.</translation>
    </message>
    <message>
        <source>A stream address of %1 is longer than the decoder can take.</source>
        <translation>Адрес потока %1 длиннее, чем допускает декодер.</translation>
    </message>
    <message>
        <source>%1 Channel</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>Alarm Out %1</source>
        <translation>Тревожный выход %1</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DispPanel</name>
    <message>
        <source>Merge</source>
        <translation>Объединить</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Сохранить раскладку</translation>
    </message>
    <message>
        <source>Cancel Layout</source>
        <translation>Отменить раскладку</translation>
    </message>
    <message>
        <source>The layout could not be saved.</source>
        <translation>Не удалось сохранить раскладку.</translation>
    </message>
    <message>
        <source>You are using %1 Layout currently. Are you sure that you want to delete the selected layout?</source>
        <translation>Сейчас используется раскладка %1. Удалить выбранную раскладку?</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected layout?</source>
        <translation>Удалить выбранную раскладку?</translation>
    </message>
    <message>
        <source>The layout could not be deleted.</source>
        <translation>Не удалось удалить раскладку.</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::EventPanel</name>
    <message>
        <source>Snap List</source>
        <translation>Список снимков</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Во весь экран</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LPRPanel</name>
    <message>
        <source>No connected device.</source>
        <translation>Нет подключённых устройств.</translation>
    </message>
    <message>
        <source>The data does not exist</source>
        <translation>Данных нет</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LivePanel</name>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>Панорама</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2 панорамы</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>Главное + 3 окна</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4 окна</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>Панорама + 2 окна</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>Главное + 8 окон</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>Фильтр «рыбий глаз»</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>Потолок</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Стена</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Экстренная запись</translation>
    </message>
    <message>
        <source>VCA Overlay</source>
        <translation>Наложение VCA</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Правило</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>Мгновенный повтор</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 минута</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 минуты</translation>
    </message>
    <message>
        <source>3 Minutes</source>
        <translation>3 минуты</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 минут</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 минут</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 минут</translation>
    </message>
    <message>
        <source>60 Minutes</source>
        <translation>60 минут</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>Управление PTZ</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Сохранить пресет</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>К пресету</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>Запустить тур</translation>
    </message>
    <message>
        <source>Close PTZ Control</source>
        <translation>Закрыть управление PTZ</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>Перейти ко времени</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Close Instant Playback</source>
        <translation>Закрыть мгновенный повтор</translation>
    </message>
    <message>
        <source>Are you sure you want to stop recording?</source>
        <translation>Остановить запись?</translation>
    </message>
    <message>
        <source>%1 Preset</source>
        <translation>Пресет %1</translation>
    </message>
    <message>
        <source>%1 Tour</source>
        <translation>Тур %1</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LogPanel</name>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>All System Log</source>
        <translation>Все журналы системы</translation>
    </message>
    <message>
        <source>All Device Log</source>
        <translation>Все журналы устройств</translation>
    </message>
    <message>
        <source>All User Log</source>
        <translation>Все журналы пользователей</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>Экспорт CSV</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Во весь экран</translation>
    </message>
    <message>
        <source>Invalid search time </source>
        <translation>Неверное время поиска </translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>Файлы csv (*.csv)</translation>
    </message>
    <message>
        <source>The log could not be read.</source>
        <translation>Не удалось прочитать журнал.</translation>
    </message>
    <message>
        <source>Screen of the last session</source>
        <translation>Экран прошлого сеанса</translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>device log</comment>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>device log</comment>
        <translation>Отключено</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MainPanel</name>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Неверный логин или пароль</translation>
    </message>
    <message>
        <source>Program UnLock</source>
        <translation>Разблокировать программу</translation>
    </message>
    <message>
        <source>Program Lock</source>
        <translation>Заблокировать программу</translation>
    </message>
    <message>
        <source>Are you sure you want to last session restore?</source>
        <translation>Восстановить последний сеанс?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Подождите.</translation>
    </message>
    <message>
        <source>These changes could not be stored:</source>
        <translation>Эти изменения не удалось сохранить:</translation>
    </message>
    <message>
        <source>The changes are still being applied.</source>
        <translation>Изменения ещё применяются.</translation>
    </message>
    <message>
        <source>the configuration database could not be written (%1)</source>
        <translation>не удалось записать базу конфигурации (%1)</translation>
    </message>
    <message>
        <source>the changes could not be committed (%1)</source>
        <translation>не удалось зафиксировать изменения (%1)</translation>
    </message>
    <message>
        <source>Nothing of these changes was stored; the configuration is as it was.</source>
        <translation>Ни одно из этих изменений не сохранено; конфигурация прежняя.</translation>
    </message>
    <message>
        <source>%1 could not be added</source>
        <translation>не удалось добавить %1</translation>
    </message>
    <message>
        <source>%1 has no recorder</source>
        <translation>у %1 нет регистратора</translation>
    </message>
    <message>
        <source>%1 could not be stored</source>
        <translation>не удалось сохранить %1</translation>
    </message>
    <message>
        <source>%1 could not be removed</source>
        <translation>не удалось удалить %1</translation>
    </message>
    <message>
        <source>a map item of %1 could not be removed</source>
        <translation>не удалось удалить элемент карты %1</translation>
    </message>
    <message>
        <source>group %1 could not be removed</source>
        <translation>не удалось удалить группу %1</translation>
    </message>
    <message>
        <source>group %1 could not be stored</source>
        <translation>не удалось сохранить группу %1</translation>
    </message>
    <message>
        <source>user group %1 could not be removed</source>
        <translation>не удалось удалить группу пользователей %1</translation>
    </message>
    <message>
        <source>user group %1 could not be stored</source>
        <translation>не удалось сохранить группу пользователей %1</translation>
    </message>
    <message>
        <source>user %1 could not be removed</source>
        <translation>не удалось удалить пользователя %1</translation>
    </message>
    <message>
        <source>user %1 could not be stored</source>
        <translation>не удалось сохранить пользователя %1</translation>
    </message>
    <message>
        <source>an event policy could not be removed</source>
        <translation>не удалось удалить правило события</translation>
    </message>
    <message>
        <source>an event policy could not be stored</source>
        <translation>не удалось сохранить правило события</translation>
    </message>
    <message>
        <source>Users were changed: please log in again.</source>
        <translation>Пользователи изменены: войдите снова.</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MapPanelBottom</name>
    <message>
        <source>SnapShot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Пред. страница</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>След. страница</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Раскладка</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Во весь экран</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>Закрыть все</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::PlaybackPanel</name>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Export Status</source>
        <translation>Состояние экспорта</translation>
    </message>
    <message>
        <source>USE DST</source>
        <translation>ЛЕТНЕЕ ВРЕМЯ</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Пред. страница</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>След. страница</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Раскладка</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Во весь экран</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>Отключить все</translation>
    </message>
    <message>
        <source>Move first</source>
        <translation>В начало</translation>
    </message>
    <message>
        <source>Fast rewind</source>
        <translation>Быстро назад</translation>
    </message>
    <message>
        <source>play</source>
        <translation>воспроизведение</translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation>Быстро вперёд</translation>
    </message>
    <message>
        <source>Move last</source>
        <translation>В конец</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>Шаг назад</translation>
    </message>
    <message>
        <source>Step change</source>
        <translation>Сменить шаг</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Шаг вперёд</translation>
    </message>
    <message>
        <source>1 Frame</source>
        <translation>1 кадр</translation>
    </message>
    <message>
        <source>5 Second</source>
        <translation>5 секунд</translation>
    </message>
    <message>
        <source>10 Second</source>
        <translation>10 секунд</translation>
    </message>
    <message>
        <source>30 Second</source>
        <translation>30 секунд</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 минута</translation>
    </message>
    <message>
        <source>5 Minute</source>
        <translation>5 минут</translation>
    </message>
    <message>
        <source>10 Minute</source>
        <translation>10 минут</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>пауза</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>Панорама</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2 панорамы</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>Главное + 3 окна</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4 окна</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>Панорама + 2 окна</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>Главное + 8 окон</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Поворот изображения</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Цифровой зум</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Соотношение сторон</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>Закрыть цифровой зум</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0 градусов</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>90 градусов по часовой</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>180 градусов по часовой</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>90 градусов против часовой</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>180 градусов против часовой</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>Закрыть поворот изображения</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>Фильтр «рыбий глаз»</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>Потолок</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Стена</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::QStreamPanel</name>
    <message>
        <source>Mic Volume</source>
        <translation>Громкость микрофона</translation>
    </message>
    <message>
        <source>Audio Volume</source>
        <translation>Громкость звука</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>Окно события</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Раскладка</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Во весь экран</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>Отключить все</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Пред. страница</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>След. страница</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Поворот изображения</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Цифровой зум</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Соотношение сторон</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Открыть веб-страницу устройства</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>Закрыть цифровой зум</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0 градусов</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>90 градусов по часовой</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>180 градусов по часовой</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>90 градусов против часовой</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>180 градусов против часовой</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>Закрыть поворот изображения</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>tile state</comment>
        <translation>Отключено</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::StatusPanel</name>
    <message>
        <source>All Devices</source>
        <translation>Все устройства</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Не авторизован</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>Экспорт CSV</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Во весь экран</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>Файлы csv (*.csv)</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabBar</name>
    <message>
        <source>Merge</source>
        <translation>Объединить</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Сохранить раскладку</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabWidget</name>
    <message>
        <source>Close Display</source>
        <translation>Закрыть экран</translation>
    </message>
    <message>
        <source>Add Live</source>
        <translation>Добавить живое видео</translation>
    </message>
    <message>
        <source>Add Playback</source>
        <translation>Добавить архив</translation>
    </message>
    <message>
        <source>Add Status</source>
        <translation>Добавить состояние</translation>
    </message>
    <message>
        <source>Add Log</source>
        <translation>Добавить журнал</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>Добавить карту</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>Добавить событие</translation>
    </message>
    <message>
        <source>Add DEC</source>
        <translation>Добавить DEC</translation>
    </message>
    <message>
        <source>Add LPR</source>
        <translation>Добавить LPR</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>Живое %1</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Архив</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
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
        <translation>Больше нельзя добавить экраны живого видео</translation>
    </message>
    <message>
        <source>No More Playback Display can be added</source>
        <translation>Больше нельзя добавить экраны архива</translation>
    </message>
    <message>
        <source>No More Map Display can be added</source>
        <translation>Больше нельзя добавить экраны карт</translation>
    </message>
    <message>
        <source>No More Decoder Display can be added</source>
        <translation>Больше нельзя добавить экраны декодеров</translation>
    </message>
    <message>
        <source>No More Status Display can be added</source>
        <translation>Больше нельзя добавить экраны состояния</translation>
    </message>
    <message>
        <source>No More Log Display can be added</source>
        <translation>Больше нельзя добавить экраны журнала</translation>
    </message>
    <message>
        <source>No More Event Display can be added</source>
        <translation>Больше нельзя добавить экраны событий</translation>
    </message>
    <message>
        <source>No More LPR Display can be added</source>
        <translation>Больше нельзя добавить экраны LPR</translation>
    </message>
    <message>
        <source>tab close</source>
        <translation>закрыть вкладку</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TitlebarEx</name>
    <message>
        <source>Login</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Блокировка</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>UnLock</source>
        <translation>Разблокировать</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Неверный логин или пароль</translation>
    </message>
</context>
<context>
    <name>Ruridure</name>
    <message>
        <source>The skin library %1 cannot be loaded: %2</source>
        <translation>Не удалось загрузить библиотеку оформления %1: %2</translation>
    </message>
    <message>
        <source>Initialization of Data...</source>
        <translation>Инициализация данных...</translation>
    </message>
    <message>
        <source>Initialization of Modules...</source>
        <translation>Инициализация модулей...</translation>
    </message>
    <message>
        <source>Initialization of GUI...</source>
        <translation>Инициализация интерфейса...</translation>
    </message>
    <message>
        <source>Initialization of Internal Process...</source>
        <translation>Инициализация внутренних процессов...</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>Выйти из программы?</translation>
    </message>
    <message>
        <source>Do you want unlock?</source>
        <translation>Разблокировать?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Подождите.</translation>
    </message>
    <message>
        <source>Networkloss - Device : %1(%2)</source>
        <translation>Потеря сети - Устройство : %1(%2)</translation>
    </message>
    <message>
        <source>Videoloss - Device : %1(%2)</source>
        <translation>Потеря видео - Устройство : %1(%2)</translation>
    </message>
    <message>
        <source>HDD Error - Device : %1(%2)</source>
        <translation>Ошибка диска - Устройство : %1(%2)</translation>
    </message>
    <message>
        <source>Tampering - Device : %1(%2)</source>
        <translation>Саботаж - Устройство : %1(%2)</translation>
    </message>
    <message>
        <source>Flame Detection - Device : %1(%2)</source>
        <translation>Обнаружение пламени - Устройство : %1(%2)</translation>
    </message>
    <message>
        <source>Failed to create recording file.[%1]</source>
        <translation>Не удалось создать файл записи.[%1]</translation>
    </message>
    <message>
        <source>Not enough space to record. You need free space of minimum 100Mbytes.[%1]</source>
        <translation>Недостаточно места для записи. Нужно не менее 100 МБ свободного места.[%1]</translation>
    </message>
    <message>
        <source>Abnormally device is disconnected.[%1]</source>
        <translation>Устройство неожиданно отключилось.[%1]</translation>
    </message>
    <message>
        <source>Emergency record is supported up to 16 channels.</source>
        <translation>Экстренная запись возможна не более чем для 16 каналов.</translation>
    </message>
    <message>
        <source>The device is exited due to timeout.</source>
        <translation>Устройство завершено по тайм-ауту.</translation>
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
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
</context>
<context>
    <name>SelectDeviceDialog</name>
    <message>
        <source>Device List</source>
        <translation>Список устройств</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SelectTblDelegate</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>SystemLog</name>
    <message>
        <source>SYSTEM START</source>
        <translation>ЗАПУСК СИСТЕМЫ</translation>
    </message>
    <message>
        <source>SYSTEM CLOSE</source>
        <translation>ЗАКРЫТИЕ СИСТЕМЫ</translation>
    </message>
    <message>
        <source>SETUP CHANGED</source>
        <translation>НАСТРОЙКА ИЗМЕНЕНА</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>ПАРАМЕТРЫ ИЗМЕНЕНЫ</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN</source>
        <translation>ВХОД В СИСТЕМУ</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN FAILED</source>
        <translation>ОШИБКА ВХОДА В СИСТЕМУ</translation>
    </message>
    <message>
        <source>SYSTEM LOGOUT</source>
        <translation>ВЫХОД ИЗ СИСТЕМЫ</translation>
    </message>
    <message>
        <source>SYSTEM LOCK</source>
        <translation>СИСТЕМА ЗАБЛОКИРОВАНА</translation>
    </message>
    <message>
        <source>SYSTEM UNLOCK</source>
        <translation>СИСТЕМА РАЗБЛОКИРОВАНА</translation>
    </message>
    <message>
        <source>SYSTEM LOCK FAILED</source>
        <translation>ОШИБКА БЛОКИРОВКИ СИСТЕМЫ</translation>
    </message>
</context>
<context>
    <name>TimeLineGraphicsScene</name>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Bookmark #%1</source>
        <translation>Закладка №%1</translation>
    </message>
</context>
<context>
    <name>UI::AddMapDialog</name>
    <message>
        <source>Add Map</source>
        <translation>Добавить карту</translation>
    </message>
    <message>
        <source>Map Group :</source>
        <translation>Группа :</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Имя :</translation>
    </message>
    <message>
        <source>Map Image File</source>
        <translation>Файл изображения карты</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>Изображение :</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Image</source>
        <translation>Перетащите изображение</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Please insert map name</source>
        <translation>Введите имя карты</translation>
    </message>
    <message>
        <source>Please select map image</source>
        <translation>Выберите изображение карты</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>UI::AddMapGroupDialog</name>
    <message>
        <source>Add Map Group</source>
        <translation>Добавить группу карт</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Please insert map-group name</source>
        <translation>Введите имя группы карт</translation>
    </message>
</context>
<context>
    <name>UI::AddMapItemGroupDialog</name>
    <message>
        <source>Add Item Group</source>
        <translation>Добавить группу элементов</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Имя группы</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Цвет группы</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Please insert group name</source>
        <translation>Введите имя группы</translation>
    </message>
</context>
<context>
    <name>UI::DXAULogInDlg</name>
    <message>
        <source>DXAU Login</source>
        <translation>Вход DXAU</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Please Insert another user ID or Password.</source>
        <translation>Введите другой логин или пароль.</translation>
    </message>
</context>
<context>
    <name>UI::PxDECTreeView</name>
    <message>
        <source>Decoder</source>
        <translation>Декодер</translation>
    </message>
    <message>
        <source>Channel Reset</source>
        <translation>Сброс канала</translation>
    </message>
    <message>
        <source>The decoder is still busy with a channel reset.</source>
        <translation>Декодер ещё сбрасывает канал.</translation>
    </message>
    <message>
        <source>The channel reset failed.</source>
        <translation>Не удалось сбросить канал.</translation>
    </message>
</context>
<context>
    <name>UI::PxDeviceTreeView</name>
    <message>
        <source>Please wait.</source>
        <translation>Подождите.</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Device Connect</source>
        <translation>Подключить устройство</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>Отключить устройство</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Открыть веб-страницу устройства</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>QuickView</source>
        <translation>Быстрый просмотр</translation>
    </message>
    <message>
        <source>Rename failed.</source>
        <translation>Не удалось переименовать.</translation>
    </message>
    <message>
        <source>Rename Device</source>
        <translation>Переименовать устройство</translation>
    </message>
    <message>
        <source>Rename Success.</source>
        <translation>Переименовано.</translation>
    </message>
    <message>
        <source>Rename failed. already has same name</source>
        <translation>Не удалось переименовать: такое имя уже есть</translation>
    </message>
    <message>
        <source>The device order could not be saved.</source>
        <translation>Не удалось сохранить порядок устройств.</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>Умный поиск</translation>
    </message>
    <message>
        <source>Loading~</source>
        <translation>Загрузка~</translation>
    </message>
</context>
<context>
    <name>UI::PxEventListView</name>
    <message>
        <source>Live</source>
        <translation>Живое видео</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Архив</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>УСТРОЙСТВО</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>АДРЕС</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>СОБЫТИЕ</translation>
    </message>
    <message>
        <source>EVENTOUT</source>
        <translation>ДЕЙСТВИЕ</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>ЦЕЛЬ</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>ВРЕМЯ</translation>
    </message>
</context>
<context>
    <name>UI::PxFavoriteTreeView</name>
    <message>
        <source>Execution</source>
        <translation>Выполнить</translation>
    </message>
    <message>
        <source>Default Execution Setting</source>
        <translation>Выполнение по умолчанию</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation>Добавить раскладку</translation>
    </message>
    <message>
        <source>Over All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Раскладка</translation>
    </message>
    <message>
        <source>Layout Sequence</source>
        <translation>Последовательность раскладок</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>Не удалось сохранить избранное.</translation>
    </message>
    <message>
        <source>The favorite could not be deleted.</source>
        <translation>Не удалось удалить избранное.</translation>
    </message>
    <message>
        <source>The favorite order could not be saved.</source>
        <translation>Не удалось сохранить порядок избранного.</translation>
    </message>
</context>
<context>
    <name>UI::PxGroupTreeView</name>
    <message>
        <source>Device Connect</source>
        <translation>Подключить устройство</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>Отключить устройство</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>Превышено макс. число каналов панели</translation>
    </message>
    <message>
        <source>The group could not be saved.</source>
        <translation>Не удалось сохранить группу.</translation>
    </message>
    <message>
        <source>The groups could not be saved.</source>
        <translation>Не удалось сохранить группы.</translation>
    </message>
</context>
<context>
    <name>UI::PxMapTreeView</name>
    <message>
        <source>Add Map Group</source>
        <translation>Добавить группу карт</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>Добавить карту</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>The map could not be deleted.</source>
        <translation>Не удалось удалить карту.</translation>
    </message>
    <message>
        <source>The map group could not be stored.</source>
        <translation>Не удалось сохранить группу карт.</translation>
    </message>
    <message>
        <source>The map could not be stored.</source>
        <translation>Не удалось сохранить карту.</translation>
    </message>
    <message>
        <source>The maps could not be saved.</source>
        <translation>Не удалось сохранить карты.</translation>
    </message>
</context>
<context>
    <name>UI::QAddFavoriteDialog</name>
    <message>
        <source>Add Favorite</source>
        <translation>Добавить в избранное</translation>
    </message>
    <message>
        <source>Run as startup default</source>
        <translation>Выполнять при запуске</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Добавить раскладку</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceChildeFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Добавить раскладку</translation>
    </message>
    <message>
        <source>Dwell(sec)</source>
        <translation>Показ (с)</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceFavoriteDialog</name>
    <message>
        <source>Add Layout Sequence</source>
        <translation>Добавить последовательность раскладок</translation>
    </message>
</context>
<context>
    <name>UI::QDECLoadFileDialog</name>
    <message>
        <source>Load File</source>
        <translation>Загрузить файл</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD-карта</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Please select a file.</source>
        <translation>Выберите файл.</translation>
    </message>
</context>
<context>
    <name>UI::QEasyInstallLogin</name>
    <message>
        <source>Smart Discovery</source>
        <translation>Умный поиск</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Invalid Device Address</source>
        <translation>Неверный адрес устройства</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Неверный логин или пароль</translation>
    </message>
    <message>
        <source>Device Connect Failed</source>
        <translation>Ошибка подключения к устройству</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password.</source>
        <translation>Введите логин или пароль.</translation>
    </message>
</context>
<context>
    <name>UI::QEventDeviceListDialog</name>
    <message>
        <source>Device List</source>
        <translation>Список устройств</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>UI::QEventERecordDialog</name>
    <message>
        <source>Emergency Record</source>
        <translation>Экстренная запись</translation>
    </message>
</context>
<context>
    <name>UI::QEventEventSpotDialog</name>
    <message>
        <source>Event Spot</source>
        <translation>Окно события</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Окно</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>Живое %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventPTZPresetDialog</name>
    <message>
        <source>PTZ Preset</source>
        <translation>Пресет PTZ</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Пресет</translation>
    </message>
    <message>
        <source>Preset %1</source>
        <translation>Пресет %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventPopupWindowSettingDialog</name>
    <message>
        <source>Popup Window</source>
        <translation>Всплывающее окно</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Монитор</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1 Monitor(P)</source>
        <translation>Монитор %1 (О)</translation>
    </message>
    <message>
        <source>%1 Monitor</source>
        <translation>Монитор %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventRadioDialog</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>UI::QEventScheduleTableView</name>
    <message>
        <source>ALL</source>
        <translation>ВСЕ</translation>
    </message>
    <message>
        <source>MON</source>
        <translation>ПН</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>ВТ</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>СР</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>ЧТ</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>ПТ</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>СБ</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>ВС</translation>
    </message>
</context>
<context>
    <name>UI::QEventSoundDialog</name>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Select Sound file</source>
        <translation>Выбрать звуковой файл</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>USER MODE</source>
        <translation>РЕЖИМ ПОЛЬЗОВАТЕЛЯ</translation>
    </message>
    <message>
        <source>wav files (*.wav);;All files (*)</source>
        <translation>Файлы wav (*.wav);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>UI::QEventTargetDialog</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>UI::QEventTriggerDialog</name>
    <message>
        <source>Trigger</source>
        <translation>Триггер</translation>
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
        <translation>Триггер</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAFieldDialog</name>
    <message>
        <source>VA Field</source>
        <translation>Зона VA</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Любое</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>Появление</translation>
    </message>
    <message>
        <source>Disappear</source>
        <translation>Исчезновение</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAIntrusionDialog</name>
    <message>
        <source>VA Intrusion</source>
        <translation>Вторжение VA</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Любое</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>Появление</translation>
    </message>
</context>
<context>
    <name>UI::QEventVALineDialog</name>
    <message>
        <source>VA Line</source>
        <translation>Линия VA</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Любое</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>По часовой</translation>
    </message>
    <message>
        <source>CounterClockwise</source>
        <translation>Против часовой</translation>
    </message>
</context>
<context>
    <name>UI::QFavoriteDialogBase</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Please log in to save a favorite.</source>
        <translation>Войдите, чтобы сохранить избранное.</translation>
    </message>
    <message>
        <source>The same favorite name is already existing. Please use a different name of the favorite.</source>
        <translation>Избранное с таким именем уже есть. Выберите другое имя.</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>Не удалось сохранить избранное.</translation>
    </message>
    <message>
        <source>insert favorite name</source>
        <translation>Введите имя избранного</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDevice</name>
    <message>
        <source>Status check</source>
        <translation>Проверка состояния</translation>
    </message>
    <message>
        <source>Multi stream setup</source>
        <translation>Несколько потоков</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Живое</translation>
    </message>
    <message>
        <source>Buffering</source>
        <translation>Буферизация</translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation>10 с</translation>
    </message>
    <message>
        <source>20 sec</source>
        <translation>20 с</translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation>30 с</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 мин</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2 мин</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 мин</translation>
    </message>
    <message>
        <source>Auto stream</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>1-й поток</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>2-й поток</translation>
    </message>
    <message>
        <source>Not Used</source>
        <translation>Не используется</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Используется</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDialog</name>
    <message>
        <source>Preference</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Экран</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Экстренная запись</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Storage Path</source>
        <translation>Путь хранения</translation>
    </message>
    <message>
        <source>%1: %2 - %3</source>
        <translation>%1: %2 - %3</translation>
    </message>
    <message>
        <source>no folder is chosen.</source>
        <translation>папка не выбрана.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 не является папкой.</translation>
    </message>
    <message>
        <source>the folder %1 does not exist.</source>
        <translation>папка %1 не существует.</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>Автовосстановление</translation>
    </message>
    <message>
        <source>enter minutes from 1 to 60.</source>
        <translation>введите минуты от 1 до 60.</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Время события (с)</translation>
    </message>
    <message>
        <source>enter seconds from 1 to 3600.</source>
        <translation>введите секунды от 1 до 3600.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created.</source>
        <translation>не удалось создать папку %1.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written.</source>
        <translation>нет записи в папку %1.</translation>
    </message>
    <message>
        <source>The preferences could not be saved to %1.</source>
        <translation>Не удалось сохранить параметры в %1.</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDisplay</name>
    <message>
        <source>OSD display</source>
        <translation>Экранное меню</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Record status</source>
        <translation>Состояние записи</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Camera name</source>
        <translation>Имя камеры</translation>
    </message>
    <message>
        <source>Display Button</source>
        <translation>Кнопки экрана</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Event alert</source>
        <translation>Оповещение</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>3 sec</source>
        <translation>3 с</translation>
    </message>
    <message>
        <source>5 sec</source>
        <translation>5 с</translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation>10 с</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceEmergencyRecord</name>
    <message>
        <source>Storage Path</source>
        <translation>Путь хранения</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Record stream</source>
        <translation>Поток записи</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Поток</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>Срок хранения</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>1-й поток</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>2-й поток</translation>
    </message>
    <message>
        <source>1 minutes</source>
        <translation>1 минута</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 минуты</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 минут</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 минут</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceLog</name>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>Срок хранения</translation>
    </message>
    <message>
        <source>Output Count</source>
        <translation>Число строк</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3 месяца</translation>
    </message>
    <message>
        <source>4 months</source>
        <translation>4 месяца</translation>
    </message>
    <message>
        <source>5 months</source>
        <translation>5 месяцев</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 месяцев</translation>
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
        <translation>Оповещение</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Время события (с)</translation>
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
        <translation>Формат даты и времени</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Modified language will be applied after restarting the program.</source>
        <translation>Новый язык будет применён после перезапуска программы.</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Видео</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceUser</name>
    <message>
        <source>Automatic login</source>
        <translation>Автовход</translation>
    </message>
    <message>
        <source>Program starts automatically login</source>
        <translation>Автовход при запуске программы</translation>
    </message>
    <message>
        <source>Logout without user confirmation</source>
        <translation>Выход без подтверждения</translation>
    </message>
    <message>
        <source>Automatic Lock &amp; logout</source>
        <translation>Автоблокировка и выход</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Безопасность</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>Автовосстановление</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин</translation>
    </message>
    <message>
        <source>Side Panel Position</source>
        <translation>Положение боковой панели</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Блокировка</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 мин</translation>
    </message>
    <message>
        <source>20 min</source>
        <translation>20 мин</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 мин</translation>
    </message>
    <message>
        <source>40 min</source>
        <translation>40 мин</translation>
    </message>
    <message>
        <source>50 min</source>
        <translation>50 мин</translation>
    </message>
    <message>
        <source>60 min</source>
        <translation>60 мин</translation>
    </message>
    <message>
        <source>Level 1</source>
        <translation>Уровень 1</translation>
    </message>
    <message>
        <source>Level 2</source>
        <translation>Уровень 2</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>User: Automatic login needs the account of a logged-in user.</source>
        <translation>Пользователь: для автовхода нужна учётная запись вошедшего пользователя.</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLockLogin</name>
    <message>
        <source>Program Lock</source>
        <translation>Заблокировать программу</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>Введите логин или пароль</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLogin</name>
    <message>
        <source>Login</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>ВОЙТИ</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>ВЫЙТИ</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>Введите логин или пароль</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanel</name>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>Умный поиск</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Декодер</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanelSearch</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
</context>
<context>
    <name>UI::QRenameDialog</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>insert device name</source>
        <translation>Введите имя устройства</translation>
    </message>
</context>
<context>
    <name>UI::QSaveLayoutDialog</name>
    <message>
        <source>Save Layout</source>
        <translation>Сохранить раскладку</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>Please input name</source>
        <translation>Введите имя</translation>
    </message>
    <message>
        <source>The inputed name already exists. Please re-input name</source>
        <translation>Такое имя уже есть. Введите другое</translation>
    </message>
</context>
<context>
    <name>UI::QSavePresetDialog</name>
    <message>
        <source>Save Preset</source>
        <translation>Сохранить пресет</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>К пресету</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Перейти</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>Запустить тур</translation>
    </message>
</context>
<context>
    <name>UI::QSelecteLayoutDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Добавить раскладку</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>UI::QSplashDialog</name>
    <message>
        <source>Initialization...</source>
        <translation>Инициализация...</translation>
    </message>
</context>
<context>
    <name>UI::QTimeJumpDialog</name>
    <message>
        <source>Move Time</source>
        <translation>Перейти ко времени</translation>
    </message>
    <message>
        <source>Day / Time</source>
        <translation>День / Время</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>UI::SetMapItemGroupDialog</name>
    <message>
        <source>Set Item Group</source>
        <translation>Задать группу элементов</translation>
    </message>
    <message>
        <source>Group Add</source>
        <translation>Добавить группу</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Имя группы</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Цвет группы</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Please select group</source>
        <translation>Выберите группу</translation>
    </message>
    <message>
        <source>The item group could not be stored.</source>
        <translation>Не удалось сохранить группу элементов.</translation>
    </message>
</context>
<context>
    <name>UI::Titlebar</name>
    <message>
        <source>Close System</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>minimal System</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>Max System</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>Normal Size System</source>
        <translation>Обычный размер</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>Системное меню</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Переключить</translation>
    </message>
</context>
<context>
    <name>UserLog</name>
    <message>
        <source>USER LOGIN</source>
        <translation>ВХОД ПОЛЬЗОВАТЕЛЯ</translation>
    </message>
    <message>
        <source>USER LOGOUT</source>
        <translation>ВЫХОД ПОЛЬЗОВАТЕЛЯ</translation>
    </message>
    <message>
        <source>USER LOGIN FAILED</source>
        <translation>ОШИБКА ВХОДА ПОЛЬЗОВАТЕЛЯ</translation>
    </message>
    <message>
        <source>SETUP DEVICE CHANGED</source>
        <translation>ИЗМЕНЕНЫ НАСТРОЙКИ УСТРОЙСТВ</translation>
    </message>
    <message>
        <source>SETUP USER CHANGED</source>
        <translation>ИЗМЕНЕНЫ НАСТРОЙКИ ПОЛЬЗОВАТЕЛЕЙ</translation>
    </message>
    <message>
        <source>SETUP EVENT CHANGED</source>
        <translation>ИЗМЕНЕНЫ НАСТРОЙКИ СОБЫТИЙ</translation>
    </message>
    <message>
        <source>SETUP EXPORT SUCCESS</source>
        <translation>ЭКСПОРТ НАСТРОЕК ВЫПОЛНЕН</translation>
    </message>
    <message>
        <source>SETUP EXPORT FAILED</source>
        <translation>ОШИБКА ЭКСПОРТА НАСТРОЕК</translation>
    </message>
    <message>
        <source>SETUP IMPORT SUCCESS</source>
        <translation>ИМПОРТ НАСТРОЕК ВЫПОЛНЕН</translation>
    </message>
    <message>
        <source>SETUP IMPORT FAILED</source>
        <translation>ОШИБКА ИМПОРТА НАСТРОЕК</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>ПАРАМЕТРЫ ИЗМЕНЕНЫ</translation>
    </message>
    <message>
        <source>PREFERENCE SYSTEM CHANGED</source>
        <translation>ИЗМЕНЕНЫ ПАРАМЕТРЫ СИСТЕМЫ</translation>
    </message>
    <message>
        <source>PREFERENCE DEVICE CHANGED</source>
        <translation>ИЗМЕНЕНЫ ПАРАМЕТРЫ УСТРОЙСТВ</translation>
    </message>
    <message>
        <source>PREFERENCE DISPLAY CHANGED</source>
        <translation>ИЗМЕНЕНЫ ПАРАМЕТРЫ ЭКРАНА</translation>
    </message>
    <message>
        <source>PREFERENCE USER CHANGED</source>
        <translation>ИЗМЕНЕНЫ ПАРАМЕТРЫ ПОЛЬЗОВАТЕЛЯ</translation>
    </message>
    <message>
        <source>PREFERENCE LOG CHANGED</source>
        <translation>ИЗМЕНЕНЫ ПАРАМЕТРЫ ЖУРНАЛА</translation>
    </message>
    <message>
        <source>PREFERENCE ERECORD CHANGED</source>
        <translation>ИЗМЕНЕНЫ ПАРАМЕТРЫ ЭКСТР. ЗАПИСИ</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT ADD</source>
        <translation>ДОБАВЛЕНА СВОЯ РАСКЛАДКА</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT DELETE</source>
        <translation>УДАЛЕНА СВОЯ РАСКЛАДКА</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT MODIFY</source>
        <translation>ИЗМЕНЕНА СВОЯ РАСКЛАДКА</translation>
    </message>
    <message>
        <source>LAYOUT CHANGED</source>
        <translation>РАСКЛАДКА ИЗМЕНЕНА</translation>
    </message>
    <message>
        <source>FAVORITE ADD</source>
        <translation>ИЗБРАННОЕ ДОБАВЛЕНО</translation>
    </message>
    <message>
        <source>FAVORITE DELETE</source>
        <translation>ИЗБРАННОЕ УДАЛЕНО</translation>
    </message>
    <message>
        <source>FAVORITE MODIFY</source>
        <translation>ИЗБРАННОЕ ИЗМЕНЕНО</translation>
    </message>
    <message>
        <source>FAVORITE APPLY</source>
        <translation>ИЗБРАННОЕ ПРИМЕНЕНО</translation>
    </message>
    <message>
        <source>SMART DISCOVERY START</source>
        <translation>НАЧАЛО УМНОГО ПОИСКА</translation>
    </message>
    <message>
        <source>SMART DISCOVERY STOP</source>
        <translation>КОНЕЦ УМНОГО ПОИСКА</translation>
    </message>
</context>
<context>
    <name>VxSetupDlg</name>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Архивирование</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Do you want to save the changed configuration.</source>
        <translation>Сохранить изменённые настройки?</translation>
    </message>
    <message>
        <source>Save Complete</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>Take back the refused user changes? Every other change stays, to be saved again.</source>
        <translation>Отменить отклонённые изменения пользователей? Все остальные изменения сохранятся, их можно сохранить снова.</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackDeviceRootInfoWidget</name>
    <message>
        <source>REC Information</source>
        <translation>Сведения о записи</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackFuncWidget</name>
    <message>
        <source>Event Search</source>
        <translation>Поиск событий</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>Миниатюра</translation>
    </message>
    <message>
        <source>Bookmark</source>
        <translation>Закладка</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackTimeRangeCtrl</name>
    <message>
        <source>1h</source>
        <translation>1 ч</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>МАКС</translation>
    </message>
    <message>
        <source>1H</source>
        <translation>1 ч</translation>
    </message>
    <message>
        <source>4H</source>
        <translation>4 ч</translation>
    </message>
    <message>
        <source>12H</source>
        <translation>12 ч</translation>
    </message>
    <message>
        <source>1D</source>
        <translation>1 д</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
</context>
<context>
    <name>ZUDSearchCalendar</name>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>Application already running</source>
        <translation>Программа уже запущена</translation>
    </message>
    <message>
        <source>Ruridure cannot start</source>
        <translation>Не удаётся запустить Ruridure</translation>
    </message>
</context>
</TS>
