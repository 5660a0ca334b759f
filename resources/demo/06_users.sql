-- Users. The first has no password, so the template company starts without
-- sign-in. KADRY (personnel only, password "kadry1") and PLACE (payroll
-- and personnel, password "place1") sign in with their passwords; the
-- passwords are kept as salted hashes.
INSERT INTO UZYTKOWN (IDUzytkownik, Symbol, Haslo, Nazwisko, Imie, Priorytet) VALUES
(1, 'ADMIN', NULL, 'Administrator', 'Systemu', 0),
(2, 'KADRY', '$argon2id$v=19$m=65536,t=2,p=1$+91FhY6iEbBZ7XkCRFtQXA$pwIyhrVYYgbfAbu3cLMLwa9beXLGx3XWoYRo68XcAJI', 'Kadrowa', 'Krystyna', 2),
(3, 'PLACE', '$argon2id$v=19$m=65536,t=2,p=1$4jcE7EbcLizQ82pKWEiu5Q$SEnIVkssuMpaHVM8EwnRncY2cmFm2559zOYTMq6akhY', 'Płacowa', 'Paulina', 1);
