-- Component types: the header category SW of each (PZ basic pay, DZ
-- additions, ZA benefits, IW credits and advances granted, IP deductions)
-- and the annual register column PoleNAG the entries feed. X (tax and
-- health) and Y (contributions) are made by the computation; their SW
-- codes are no header category on purpose.
INSERT INTO TabTypS (Symbol, Nazwa, ZnRozrach, ZnPodatek, ZnZUS, ZnR, ZnP, ZnZ, ZnO, PoleNAG, SW) VALUES
('Z', 'Wynagrodzenie zasadnicze', '+', '+', '+', 1, 1, 1, 0, 'WynZW', 'PZ'),
('D', 'Dodatki do wynagrodzenia', '+', '+', '+', 1, 1, 1, 0, 'WynDOD', 'DZ'),
('C', 'Wynagrodzenie za czas choroby', '+', '+', '0', 1, 1, 0, 0, 'WynCHbz', 'DZ'),
('N', 'Dodatki bez składek ZUS', '+', '+', '0', 1, 1, 0, 0, 'DodINNEbz', 'DZ'),
('S', 'Zasiłki z ZUS', '+', '+', '0', 1, 1, 0, 0, 'DodREF', 'ZA'),
('U', 'Umowy zlecenia', '+', '+', '+', 1, 1, 1, 0, 'WynZM', 'PZ'),
('B', 'Umowy bez składek ZUS', '+', '+', '0', 1, 1, 0, 0, 'WynZMbz', 'PZ'),
('W', 'Zaliczki i pożyczki udzielone', '+', '0', '0', 1, 0, 0, 0, 'POZYCZKI', 'IW'),
('R', 'Spłaty pożyczek', '-', '0', '0', -1, 0, 0, 0, 'SPLATY', 'IP'),
('P', 'Potrącenia', '-', '0', '0', -1, 0, 0, 0, NULL, 'IP'),
('X', 'Podatek i ubezpieczenie zdrowotne', '-', '0', '0', 1, 0, 0, 0, NULL, 'PD'),
('Y', 'Składki ZUS', '-', '-', '0', 1, 0, 0, 0, 'ZUS', 'ZU');

INSERT INTO TabTypL (TypListy, Nazwa) VALUES
('A', 'Lista płac - umowy o pracę'),
('Z', 'Umowy zlecenia i o dzieło'),
('P', 'Premie i nagrody'),
('I', 'Inne wypłaty');

INSERT INTO GrOpis (ObliczWG, OpisGurpy, Kolej) VALUES
('A', 'Wynagrodzenie zasadnicze i dodatki', 1),
('As', 'Premia od wynagrodzenia zasadniczego', 2),
('B', 'Dodatki i nadgodziny', 3),
('Bs', 'Suma dodatków', 4),
('C', 'Wynagrodzenie i zasiłki chorobowe', 5),
('D', 'Potrącenia', 6),
('E', 'Zaliczki i zasiłki rodzinne', 7),
('X', 'Podatek dochodowy i ubezpieczenie zdrowotne', 8),
('Y', 'Składki ZUS', 9);

-- The twelve summary groups of the reports (titles only may be edited).
INSERT INTO Grupy (Pole, Symbol, Opis) VALUES
('G1', 'G01', 'Wynagrodzenia osobowe'),
('G2', 'G02', 'Dodatki do wynagrodzeń'),
('G3', 'G03', 'Premie i nagrody'),
('G4', 'G04', 'Nadgodziny'),
('G5', 'G05', 'Wynagrodzenie chorobowe'),
('G6', 'G06', 'Zasiłki z ZUS'),
('G7', 'G07', 'Umowy zlecenia i o dzieło'),
('G8', 'G08', 'Świadczenia socjalne'),
('G9', 'G09', 'Potrącenia'),
('G10', 'G10', 'Pożyczki i kasa zapomogowa'),
('G11', 'G11', 'Zaliczki'),
('G12', 'G12', 'Wynagrodzenia ze składkami ZUS (podstawa średnich)');

-- The twenty constants of the employee card the components read.
INSERT INTO POLA (Pole, Opis, Symbol) VALUES
('StalA', 'Stała (a) - płaca zasadnicza', 'a'),
('StalB', 'Stała (b) - dodatek funkcyjny', 'b'),
('StalC', 'Stała (c) - dodatek stały', 'c'),
('StalD', 'Stała (d) - składka związkowa', 'd'),
('StawA', 'Stała (e) - stawka godzinowa', 'e'),
('StawB', 'Stała (f) - stawka za nadgodziny', 'f'),
('StawC', 'Stała (g) - stawka akordowa', 'g'),
('StawD', 'Stała (h) - stawka dodatku nocnego', 'h'),
('StawE', 'Stała (i) - ryczałt samochodowy', 'i'),
('StawF', 'Stała (j) - ekwiwalent za odzież', 'j'),
('StawG', 'Stała (k) - stawka dodatkowa G', 'k'),
('StawH', 'Stała (l) - stawka dodatkowa H', 'l'),
('IleA', 'Stała (m) - liczba godzin pracy', 'm'),
('IleB', 'Stała (n) - liczba nadgodzin', 'n'),
('IleC', 'Stała (o) - liczba godzin nocnych', 'o'),
('IleD', 'Stała (p) - liczba jednostek akordu', 'p'),
('ProcA', 'Stała (q) - procent dodatku stażowego', 'q'),
('ProcB', 'Stała (r) - procent premii', 'r'),
('ProcC', 'Stała (s) - procent dodatku', 's'),
('ProcD', 'Stała (t) - procent potrącenia', 't');

-- The working-time fields of CPyyyy and the constants they feed.
INSERT INTO PolaG (IDpole, Pole, Symbol, Opis, Typ) VALUES
(1, 'Cp1', 'IleA', 'Godziny przepracowane', 'CP'),
(2, 'Cp2', 'IleB', 'Godziny nadliczbowe 50%', 'CP'),
(3, 'Cp3', NULL, 'Godziny nadliczbowe 100%', 'CP'),
(4, 'Cp4', 'IleC', 'Godziny w porze nocnej', 'CP'),
(5, 'Cp5', NULL, 'Godziny dyżuru', 'CP'),
(6, 'Cpmc', NULL, 'Dni przepracowane w miesiącu', 'CP'),
(7, 'Ch1', NULL, 'Dni choroby - wynagrodzenie', 'PR'),
(8, 'Ch2', NULL, 'Dni choroby - zasiłek', 'PR'),
(9, 'Ch3', NULL, 'Dni opieki nad chorym', 'PR'),
(10, 'Uw', NULL, 'Urlop wypoczynkowy', 'PR'),
(11, 'Ub', NULL, 'Urlop bezpłatny', 'PR'),
(12, 'Uo', NULL, 'Urlop okolicznościowy', 'PR'),
(13, 'Um', NULL, 'Urlop macierzyński', 'PR'),
(14, 'Ok', NULL, 'Opieka nad dzieckiem', 'PR'),
(15, 'Op', NULL, 'Urlop opiekuńczy', 'PR'),
(16, 'Sz', NULL, 'Urlop szkoleniowy', 'PR'),
(17, 'Nn', NULL, 'Nieobecność nieusprawiedliwiona', 'PR');

-- Absence kinds and the employee field each one's yearly total goes to.
INSERT INTO TabAB (Symbol, OpisAB, Pole) VALUES
('UW', 'urlop wypoczynkowy', 'UrWypRok'),
('OK', 'urlop okolicznościowy', 'UrOkol'),
('UB', 'urlop bezpłatny', 'UrBezp'),
('UO', 'urlop opiekuńczy', 'Opiek'),
('UM', 'urlop macierzyński', 'Macierz'),
('SZ', 'urlop szkoleniowy', 'UrSzkWyk'),
('OP', 'opieka nad dzieckiem', 'OpiekaND'),
('CH', 'dni choroby', 'DniCh'),
('NN', 'nieobecność nieusprawiedliwiona', 'DniNN');

INSERT INTO TabEtat (KodEtatu, Etat) VALUES
('1', 'pełny etat'),
('3/4', 'trzy czwarte etatu'),
('1/2', 'pół etatu'),
('1/4', 'ćwierć etatu');

INSERT INTO TABODDZ (Symbol, Nazwa, Opis, A1, A2) VALUES
('CEN', 'Centrala', 'Warszawa, ul. Wołoska 12', '01', NULL),
('KRA', 'Oddział Kraków', 'Kraków, ul. Dietla 50', '02', NULL);

INSERT INTO TabWyd (Symbol, Nazwa, Opis, A1, A2) VALUES
('ADM', 'Administracja', 'Zarząd i administracja', '1', NULL),
('HAN', 'Handel', 'Sprzedaż hurtowa i detaliczna', '2', NULL),
('MAG', 'Magazyn', 'Gospodarka magazynowa', '3', NULL);

INSERT INTO TabDzial (Symbol, Nazwa, Opis, A1, A2) VALUES
('KSI', 'Księgowość', 'Dział finansowo-księgowy', '11', NULL),
('SPR', 'Sprzedaż', 'Dział sprzedaży', '21', NULL),
('LOG', 'Logistyka', 'Magazyn i transport', '31', NULL);

INSERT INTO TabGrZaw (Symbol, Nazwa, Opis, A1, A2) VALUES
('KIE', 'Kierownicy', 'Stanowiska kierownicze', NULL, NULL),
('UMY', 'Pracownicy umysłowi', 'Stanowiska biurowe', NULL, NULL),
('FIZ', 'Pracownicy fizyczni', 'Magazyn i transport', NULL, NULL);

INSERT INTO TABUS (LpUS, Nazwa, Ulica, Nrdomu, Miasto, Kod, Nrtel, Powiat, Gmina, Wojewodztwo, Bank, Rachunek) VALUES
(1, 'Urząd Skarbowy Warszawa-Mokotów', 'Wołoska', '14', 'Warszawa', '02-675', '022 540 11 00', 'Warszawa', 'Warszawa', 'mazowieckie', 'NBP O/O Warszawa', '10101010-0123456789'),
(2, 'Urząd Skarbowy Warszawa-Śródmieście', 'Lindleya', '14', 'Warszawa', '02-013', '022 622 31 00', 'Warszawa', 'Warszawa', 'mazowieckie', 'NBP O/O Warszawa', '10101010-0234567890'),
(3, 'Urząd Skarbowy w Piasecznie', 'Czajewicza', '6', 'Piaseczno', '05-500', '022 756 20 00', 'piaseczyński', 'Piaseczno', 'mazowieckie', 'NBP O/O Warszawa', '10101010-0345678901'),
(4, 'Urząd Skarbowy Kraków-Podgórze', 'Wielicka', '72', 'Kraków', '30-552', '012 654 20 00', 'Kraków', 'Kraków', 'małopolskie', 'NBP O/O Kraków', '10101270-0456789012'),
(5, 'Urząd Skarbowy Łódź-Śródmieście', 'Piotrkowska', '135', 'Łódź', '90-430', '042 637 70 00', 'Łódź', 'Łódź', 'łódzkie', 'NBP O/O Łódź', '10101371-0567890123');

INSERT INTO Banki (SYMBOL, NAZWA, OSOBA, TEL1, TEL2, MASKAKONTO, KOD, MIEJSCOWOSC, ADRES, SKRYTKA) VALUES
('PKO', 'PKO BP SA IV O/Warszawa', 'Maria Zielińska', '022 521 80 00', NULL, '99999999-9999999999999', '00-950', 'Warszawa', 'ul. Puławska 15', NULL),
('PEKAO', 'Bank Pekao SA I O/Warszawa', 'Jan Michalski', '022 656 00 00', NULL, '99999999-9999999999999', '00-950', 'Warszawa', 'ul. Grzybowska 53/57', NULL),
('BPH', 'Bank BPH SA O/Kraków', 'Ewa Nowicka', '012 618 50 00', NULL, '99999999-9999999999999', '31-548', 'Kraków', 'al. Pokoju 1', NULL),
('ING', 'ING Bank Śląski SA O/Warszawa', 'Adam Kubiak', '022 820 40 00', NULL, '99999999-9999999999999', '00-499', 'Warszawa', 'Plac Trzech Krzyży 10/14', NULL),
('BZWBK', 'Bank Zachodni WBK SA', 'Anna Wróbel', '061 856 50 00', NULL, '99999999-9999999999999', '61-739', 'Poznań', 'pl. Wolności 15', NULL);

INSERT INTO Kasa (Nazwa, Wzor1, Wzor2, Wzor3, Typ, OplataKW, OplataPR) VALUES
('Kasa Zapomogowo-Pożyczkowa', NULL, NULL, NULL, 'KZP', 0, 0);

-- Working days of 2001-2003 (public holidays left out), for the
-- formula variables x and y.
INSERT INTO DNIROB (MC, ROK, DniR1, DniR2) VALUES
(1, 2001, 22, 22), (2, 2001, 20, 20), (3, 2001, 22, 22), (4, 2001, 20, 20), (5, 2001, 21, 21), (6, 2001, 20, 20),
(7, 2001, 22, 22), (8, 2001, 22, 22), (9, 2001, 20, 20), (10, 2001, 23, 23), (11, 2001, 21, 21), (12, 2001, 19, 19),
(1, 2002, 22, 22), (2, 2002, 20, 20), (3, 2002, 21, 21), (4, 2002, 21, 21), (5, 2002, 20, 20), (6, 2002, 20, 20),
(7, 2002, 23, 23), (8, 2002, 21, 21), (9, 2002, 21, 21), (10, 2002, 23, 23), (11, 2002, 19, 19), (12, 2002, 20, 20),
(1, 2003, 22, 22), (2, 2003, 20, 20), (3, 2003, 21, 21), (4, 2003, 21, 21), (5, 2003, 21, 21), (6, 2003, 20, 20),
(7, 2003, 23, 23), (8, 2003, 20, 20), (9, 2003, 22, 22), (10, 2003, 23, 23), (11, 2003, 19, 19), (12, 2003, 21, 21);
