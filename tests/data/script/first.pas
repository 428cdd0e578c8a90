procedure One;
begin
end;

begin
end.
