uses 'first.pas', 'second.pas', 'third.pas';
begin
  One;
  Two
end.
