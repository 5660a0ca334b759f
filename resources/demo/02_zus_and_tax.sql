-- ZUS sets with the rates of 2002. Employee-paid items lower the tax and
-- health bases of the tax type PD (ZnP and ZnU -1); pension and disability
-- bases stop at the annual cap (ZaokPod, 64 620 zł).
INSERT INTO SYMZUS (SYMBOL, OPIS) VALUES
('ZUS', 'Umowa o pracę - składki pracownika i pracodawcy'),
('ZUSUZ', 'Umowa zlecenia - bez ubezp. chorobowego i FGŚP'),
('ZUSREF', 'Zasiłki chorobowe refundowane przez ZUS'),
('REFRODZ', 'Zasiłek rodzinny refundowany przez ZUS'),
('REFWYCH', 'Zasiłek wychowawczy refundowany przez ZUS'),
('REFPIEL', 'Zasiłek pielęgnacyjny refundowany przez ZUS');

INSERT INTO SKLZUS (IDSkladnik, Symbol, Opis, Proc1, Proc2, Proc3, PlaciPracownik, PoleSPR, PolePodst, PoleSPR2,
                    ZnR, ZnP, ZnZ, ZnO, ZnU, SymbolPodatku, Ogranicz, ZaokPod, A1, A2, Strona, CzyAP, AP,
                    KontoPanal, Zaok, BezPK, FILAR, Znak) VALUES
(0, 'ZUS', 'Ubezpieczenie emerytalne - pracownik', 0.0976, 0, 0, 1, 'FePR', 'PodstFE', NULL, -1, -1, 0, 0, -1, 'PD', 1, 64620, '229-1', NULL, 'Ma', 1, '231', 0, 0, 0, 'I', 1),
(0, 'ZUS', 'Ubezpieczenie rentowe - pracownik', 0.065, 0, 0, 1, 'FrPR', 'PodstFR', NULL, -1, -1, 0, 0, -1, 'PD', 1, 64620, '229-1', NULL, 'Ma', 1, '231', 0, 0, 0, NULL, 1),
(0, 'ZUS', 'Ubezpieczenie chorobowe - pracownik', 0.0245, 0, 0, 1, 'FcPR', 'PodstFC', NULL, -1, -1, 0, 0, -1, 'PD', 0, 0, '229-1', NULL, 'Ma', 1, '231', 0, 0, 0, NULL, 1),
(0, 'ZUS', 'Ubezpieczenie emerytalne - pracodawca', 0.0976, 0, 0, 0, 'FeZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 1, 64620, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, 'I', 1),
(0, 'ZUS', 'Ubezpieczenie rentowe - pracodawca', 0.065, 0, 0, 0, 'FrZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 1, 64620, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1),
(0, 'ZUS', 'Ubezpieczenie wypadkowe', 0.0162, 0, 0, 0, 'FwZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1),
(0, 'ZUS', 'Fundusz Pracy', 0.0245, 0, 0, 0, 'FP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-2', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1),
(0, 'ZUS', 'Fundusz Gwarantowanych Świadczeń Pracowniczych', 0.0008, 0, 0, 0, 'FGSS', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-3', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1),
(0, 'ZUSUZ', 'Ubezpieczenie emerytalne - zleceniobiorca', 0.0976, 0, 0, 1, 'FePR', 'PodstFE', NULL, -1, -1, 0, 0, -1, 'R20', 1, 64620, '229-1', NULL, 'Ma', 1, '231', 0, 0, 0, 'I', 1),
(0, 'ZUSUZ', 'Ubezpieczenie rentowe - zleceniobiorca', 0.065, 0, 0, 1, 'FrPR', 'PodstFR', NULL, -1, -1, 0, 0, -1, 'R20', 1, 64620, '229-1', NULL, 'Ma', 1, '231', 0, 0, 0, NULL, 1),
(0, 'ZUSUZ', 'Ubezpieczenie emerytalne - zleceniodawca', 0.0976, 0, 0, 0, 'FeZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 1, 64620, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, 'I', 1),
(0, 'ZUSUZ', 'Ubezpieczenie rentowe - zleceniodawca', 0.065, 0, 0, 0, 'FrZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 1, 64620, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1),
(0, 'ZUSUZ', 'Ubezpieczenie wypadkowe - zleceniodawca', 0.0162, 0, 0, 0, 'FwZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1),
(0, 'ZUSUZ', 'Fundusz Pracy - zleceniodawca', 0.0245, 0, 0, 0, 'FP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-2', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1),
(0, 'ZUSREF', 'Zasiłek chorobowy - refundacja z ZUS', 1, 0, 0, 0, 'REFUND', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 0, NULL, 1),
(0, 'REFRODZ', 'Zasiłek rodzinny - wypłacony', 1, 0, 0, 0, 'Zrodz', NULL, 'Orodz', 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 1, NULL, 1),
(0, 'REFRODZ', 'Zasiłek rodzinny - refundacja z ZUS', 1, 0, 0, 0, 'REFUND', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 0, NULL, 1),
(0, 'REFWYCH', 'Zasiłek wychowawczy - wypłacony', 1, 0, 0, 0, 'Zwych', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 1, NULL, 1),
(0, 'REFWYCH', 'Zasiłek wychowawczy - refundacja z ZUS', 1, 0, 0, 0, 'REFUND', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 0, NULL, 1),
(0, 'REFPIEL', 'Zasiłek pielęgnacyjny - wypłacony', 1, 0, 0, 0, 'Zpiel', NULL, 'Opiel', 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 1, NULL, 1),
(0, 'REFPIEL', 'Zasiłek pielęgnacyjny - refundacja z ZUS', 1, 0, 0, 0, 'REFUND', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 0, NULL, 1);

-- Income-tax types of 2002: the progressive scale PD (19 % to 37 024 zł,
-- 30 % to 74 048 zł, 40 % above; the third threshold is the doubled second
-- one for joint taxation) and the flat types for contracts, R20 (costs
-- 20 %) and R50 (costs 50 %). Health insurance 7.75 %, the base rounded to
-- whole złoty, the advance to 10 grosze.
INSERT INTO SKLPOD (IDSkladnik, Dom, Symbol, Opis, PoleSPR, Ryczalt, ProcPodRycz, ProcKosztRycz,
                    Prog1, Proc1, Prog2, Proc2, Prog3, Proc3, Prog4, Proc4, Prog5, Proc5,
                    A1, A2, Rok, MCROK, Zaok, ZaokPod, ZaokWyn, Znak, CzyUbZ, ProcUbZ, A1uz, A2uz,
                    KontoPanal, Strona, CzyAP, AP, ZaokP) VALUES
(0, 1, 'PD', 'Podatek dochodowy wg skali', NULL, 0, 0, 0,
 37024, 0.19, 74048, 0.30, 148096, 0.40, 999999999, 0.40, 999999999, 0.40,
 '225', NULL, 2002, 0, 0, 0.1, 1, '-', 1, 0.0775, '229-4', NULL, 0, 'Ma', 1, '231', 1),
(0, 0, 'R20', 'Podatek od umów - koszty 20%', 'Netto', 1, 0.19, 0.20,
 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
 '225', NULL, 2002, 0, 0, 0.1, 1, '-', 1, 0.0775, '229-4', NULL, 0, 'Ma', 1, '231', 1),
(0, 0, 'R50', 'Podatek od umów - koszty 50%', 'Netto', 1, 0.19, 0.50,
 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
 '225', NULL, 2002, 0, 0, 0.1, 1, '-', 1, 0.0775, '229-4', NULL, 0, 'Ma', 1, '231', 1);
